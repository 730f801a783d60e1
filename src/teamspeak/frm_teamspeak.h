// The TeamSpeak watch window: the channels and players of the watched voice server as a tree.
#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <memory>

#include "teamspeak/ts_watch.h"

namespace Ui {
class Tfrm_Teamspeak;
}
class QMenu;
class QAction;
class QTreeWidgetItem;

class Tfrm_Teamspeak : public QDialog, public TeamspeakView {
    Q_OBJECT

public:
    explicit Tfrm_Teamspeak(QWidget* parent = nullptr);
    // Defined in the .cpp file, where the Ui class is complete; unique_ptr cannot delete the
    // forward-declared type here.
    ~Tfrm_Teamspeak() override;

    void attach(TeamspeakWatch& watch);
    // Null before attach and after the watch has been destroyed.
    TeamspeakWatch* watch() const { return m_watch; }

    // TeamspeakView
    void clearTree() override;
    void addRootItem(const QString& text, TSIcon icon) override;
    void removeLastRootItem() override;
    void showTree(const TSTreeItem& root) override;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tree_TSContextPopup(const QPoint& pos);
    QTreeWidgetItem* makeItem(const TSTreeItem& item) const;

    std::unique_ptr<Ui::Tfrm_Teamspeak> ui;
    QHash<TSIcon, QIcon> imglst_TS;
    // A child of the window, which deletes it together with its action.
    QMenu* popmen_TS;
    QAction* popmen_JoinServer;
    // Not owned; becomes null by itself when the watch is destroyed first.
    QPointer<TeamspeakWatch> m_watch;
    // Kept across hiding and showing, so a later show can tell that the window already has its
    // place.
    bool m_placed = false;
};
