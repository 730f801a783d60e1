// The comparative player listing: Axis and Allies side by side, for balancing the teams.
#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "players/player_commands.h"

class ColoredNameDelegate;
class PlayerList;
class QMimeData;

namespace Ui {
class Tfrm_PlayerSides;
}

// One team list of the window: a player is dragged from it by the left button, and it takes a
// drop only from the other team's list.
class SideListWidget : public QTreeWidget {
    Q_OBJECT
public:
    // Item data beside the caption: the picture indices the icon was drawn from.
    static constexpr int ClassImageRole = Qt::UserRole;
    static constexpr int TeamImageRole = Qt::UserRole + 1;

    explicit SideListWidget(QWidget* parent = nullptr);

    void setSide(TeamSide side) { m_side = side; }
    TeamSide side() const { return m_side; }

    bool hasSelection() const { return !selectedItems().isEmpty(); }
    // Caption of the selected item; empty when none.
    QString selectedName() const;

    // What a drag of the selected player carries; nothing without a selection.
    std::unique_ptr<QMimeData> dragMimeData() const;
    // The list and the player a drag came from; nothing for foreign data.
    static std::optional<std::pair<TeamSide, QString>> decodeDrag(const QMimeData* data);

signals:
    // A mouse press, after the list has taken it (so the selection is the new one).
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void dragStarted();
    void dropped(TeamSide source, const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::optional<std::pair<TeamSide, QString>> acceptableDrag(const QDropEvent* event) const;

    TeamSide m_side = TeamSide::Axis;
    bool m_dragArmed = false;
    QPoint m_pressPos;
};

class Tfrm_PlayerSides : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_PlayerSides(QWidget* parent = nullptr);
    ~Tfrm_PlayerSides() override;

    // Connects the window to the players once they exist; popupPlayerMenu opens the main
    // window's player menu at a screen position.
    void attach(PlayerList& players, PlayerCommands& commands,
                std::function<void(QPoint)> popupPlayerMenu);

    // Rebuilds both lists and the counters from the players' last fill.
    void fillLists();

    void img_ArrowRightClick();
    void img_ArrowLeftClick();

    // Names in their game colours, or as received with their codes.
    void setColoredNames(bool on);

    void setVisible(bool visible) override;

private:
    void listMouseDown(SideListWidget* list, Qt::MouseButton button, QPoint globalPos);
    void listChange(SideListWidget* changed, SideListWidget* other);
    QIcon itemIcon(int teamImage, int classImage);

    std::unique_ptr<Ui::Tfrm_PlayerSides> ui;
    QPointer<PlayerList> m_players;
    PlayerCommands* m_commands = nullptr;
    std::function<void(QPoint)> m_popupPlayerMenu;
    QHash<int, QIcon> m_itemIcons;
    ColoredNameDelegate* m_names = nullptr;
    bool m_placed = false;
};
