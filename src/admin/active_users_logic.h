// The administrators logged in to the add-on right now and the chat room they share: the user
// list of block 1, the broadcast chat lines, sending chat, and dropping a user by slot.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "admin/row_model.h"
#include "session/answer_handlers.h"

class LineSender;
class ListSelection;

// Chat colours as the window draws them.
enum class ChatColor {
    Black,
    Blue,
    // The colour of the text before it.
    Unchanged
};

// What the logic needs of the chat part of the window.
class ChatView {
public:
    virtual ~ChatView() = default;
    // Plain text at the end of the chat view; "\n" ends a line.
    virtual void appendChatText(const QString& text, ChatColor color) = 0;
    virtual void clearChatView() = 0;
    virtual bool chatViewHasFocus() const = 0;
    virtual void focusChatInput() = 0;
    virtual void focusUserList() = 0;
    // The text no longer fits: the view can scroll.
    virtual bool chatOverflows() const = 0;
    // The last line is in view (also when nothing can scroll).
    virtual bool chatAtEnd() const = 0;
    virtual void scrollChatToEnd() = 0;
    // The input and its send button together.
    virtual void setChatInputEnabled(bool on) = 0;
    virtual QString chatInputText() const = 0;
    virtual void clearChatInput() = 0;
};

class ActiveUsersLogic : public QObject, public WhoAnswers {
    Q_OBJECT
public:
    static QString noChatPermissionLine();

    ActiveUsersLogic(LineSender& sender, std::function<void(const QString&)> writeConsole,
                     QObject* parent = nullptr);
    ~ActiveUsersLogic() override;

    // The list's rows: "Slot", "User".
    RowModel& model() { return m_users; }
    void setSelection(ListSelection* selection);
    void setView(ChatView* view);

    // WhoAnswers. The selection follows the selected user's slot across a refill.
    void beginWhoList() override;
    bool ParseWhoRow(const QString& row) override;
    void endWhoList() override;

    // At disconnect.
    void clearUsers();

    // A broadcast chat line, timestamp in front.
    void AppendChatLine(const QString& text);
    // At connect and when the chat is allowed: an empty view whose first overflow shows its end.
    void clearChat();
    void setChatEnabled(bool on);
    bool chatEnabled() const { return m_chatEnabled; }
    // For a user without the broadcast command.
    void showNoChatPermission();
    // The command list arrived: a holder of "/bc" gets a fresh, open chat; anyone else a
    // closed one with the notice.
    void applyChatRight(bool mayChat);

    // Send button and Enter in the input.
    void spdbtn_SendClick();
    // The chat view took the focus: typing belongs in the input.
    void redit_ChatEnter();

    // The user asks for the list's menu. True when a row is selected; that row's slot is what
    // "Disconnect this user" will act on, whatever refill comes while the menu is open.
    bool popupRequested();
    void popmen_DisconnectUserClick();

    // The chat view was cleared and has not yet overflowed.
    bool ChatFresh = true;

private:
    void moveFocusOffChat();

    LineSender& m_sender;
    std::function<void(const QString&)> m_writeConsole;
    RowModel m_users;
    ListSelection* m_selection = nullptr;
    ChatView* m_view = nullptr;
    bool m_chatEnabled = false;
    // The selected user's slot while block 1 refills the list.
    QString SelectedUserSlot;
    // The slot the open menu acts on.
    QString m_popupSlot;
};
