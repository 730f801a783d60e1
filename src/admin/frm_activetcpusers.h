// The active-users window: the administrators logged in to the add-on right now, and the chat
// room they share. The logic decides; this window shows its list and chat and passes events on.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "admin/active_users_logic.h"
#include "admin/list_selection.h"

namespace Ui {
class Tfrm_ActiveTCPUsers;
}
class ColoredNameDelegate;
class QAction;
class QIdentityProxyModel;
class QMenu;

class Tfrm_ActiveTCPUsers : public QDialog, public ChatView, public ListSelection {
    Q_OBJECT

public:
    explicit Tfrm_ActiveTCPUsers(QWidget* parent = nullptr);
    ~Tfrm_ActiveTCPUsers() override;

    // The logic whose list and chat this window shows.
    void attach(ActiveUsersLogic& logic);
    ActiveUsersLogic* logic() const { return m_logic; }

    // "Disconnect this user" follows the right to "/disconnect".
    void setDisconnectEnabled(bool on);
    // User names in their game colours, or as received with their codes.
    void setColoredNames(bool on);
    // For a chat line that arrives while the window is hidden: shown without taking the
    // keyboard from the window the user is typing in.
    void showWithoutFocus();

    // ChatView
    void appendChatText(const QString& text, ChatColor color) override;
    void clearChatView() override;
    bool chatViewHasFocus() const override;
    void focusChatInput() override;
    void focusUserList() override;
    bool chatOverflows() const override;
    bool chatAtEnd() const override;
    void scrollChatToEnd() override;
    void setChatInputEnabled(bool on) override;
    QString chatInputText() const override;
    void clearChatInput() override;

    // ListSelection
    int selectedRow() const override;
    void selectRow(int row) override;

public slots:
    // Right mouse button (or the menu key) on the list, at a point of its viewport.
    void lstvw_TCPUsersMouseDown(const QPoint& pos);

signals:
    // Every showing; the active-users poll runs at once and resumes its timer.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_ActiveTCPUsers> ui;
    QIdentityProxyModel* m_userModel;
    QMenu* popmen_TCPUsers;
    QAction* popmen_DisconnectUser;
    QPointer<ActiveUsersLogic> m_logic;
    ColoredNameDelegate* m_names = nullptr;
};
