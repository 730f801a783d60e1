// The active-users window: the administrators logged in to the add-on right now, and the chat
// room they share.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_ActiveTCPUsers;
}

class Tfrm_ActiveTCPUsers : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_ActiveTCPUsers(QWidget* parent = nullptr);
    ~Tfrm_ActiveTCPUsers() override;

    void clearUsers();
    // Empties the chat view; the next overflow of the fresh view jumps to its end.
    void clearChat();
    // Input and send button together; a disabled input is drawn in the grey-text colour.
    void setChatEnabled(bool on);
    // The notice for a user without the broadcast command.
    void showNoChatPermission();
    void AppendChatLine(const QString& text);

    // The chat view was cleared and has not been scrolled to its end since.
    bool ChatFresh = true;

signals:
    // Every showing; the active-users poll runs at once and resumes its timer.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_ActiveTCPUsers> ui;
};
