// The add-on's TCP user accounts: the list (answer block 2) and adding, deleting and changing
// an account's level or password.
#pragma once

#include <QObject>
#include <QString>

#include "admin/list_selection.h"
#include "admin/row_model.h"
#include "session/answer_handlers.h"

class LineSender;

// The four edit boxes of the account form.
struct AccountForm {
    QString userName;
    QString level;
    QString pass1;
    QString pass2;
};

// What the logic needs of the accounts window.
class TCPUsersView : public ListSelection {
public:
    virtual AccountForm form() const = 0;
    virtual void setUserName(const QString& name) = 0;
    virtual void setLevel(const QString& level) = 0;
    virtual void clearPasswords() = 0;
    // A selected account: its name cannot be edited and "Add" is off; the "Update" buttons on.
    virtual void setAccountSelected(bool selected) = 0;
    // The "Update" buttons alone (off when the window is shown).
    virtual void setUpdateEnabled(bool on) = 0;
};

class TCPUsersLogic : public QObject, public UserListAnswers {
    Q_OBJECT
public:
    static constexpr const char* kDefaultLevel = "3";

    explicit TCPUsersLogic(LineSender& sender, QObject* parent = nullptr);

    void setView(TCPUsersView* view) { m_view = view; }
    RowModel* model() { return &m_model; }

    // Clears the list and asks for it anew; nothing while offline.
    void RequestUserList();

    // UserListAnswers
    void clearUserList() override;
    bool ParseUserRow(const QString& row) override;
    void userListRefused() override;

    void FormShow();
    // The window hides: typed passwords do not stay in it.
    void FormHide();
    void btn_AddUserClick();
    void btn_DeleteUserClick();
    void btn_UpdateLevelClick();
    void btn_UpdatePassClick();
    // The user changed the selection (a refill of the list is not a change).
    void lstvw_TCPUsersChange();

private:
    int selectedRow() const;
    // Empty name and passwords, the default level.
    void resetForm();
    // Typed values checked before they go into a command line; false after an error box.
    bool checkTyped(const QString& name, const QString* level, const QString* password) const;
    // The list is refilled: the selection goes without running the change handler.
    void beginRefill();

    LineSender& m_sender;
    TCPUsersView* m_view = nullptr;
    RowModel m_model;
    bool m_refilling = false;
};
