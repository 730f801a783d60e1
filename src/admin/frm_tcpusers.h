// The TCP user accounts window: the add-on's accounts with their levels, and the forms to add,
// delete and change them.
#pragma once

#include <QDialog>
#include <memory>

#include "admin/tcp_users_logic.h"

namespace Ui {
class Tfrm_TCPUsers;
}

class Tfrm_TCPUsers : public QDialog, public TCPUsersView {
    Q_OBJECT

public:
    explicit Tfrm_TCPUsers(QWidget* parent = nullptr);
    ~Tfrm_TCPUsers() override;

    // The logic this window shows and forwards to; it outlives the window.
    void attach(TCPUsersLogic& logic);

    // TCPUsersView
    int selectedRow() const override;
    void selectRow(int row) override;
    AccountForm form() const override;
    void setUserName(const QString& name) override;
    void setLevel(const QString& level) override;
    void clearPasswords() override;
    void setAccountSelected(bool selected) override;
    void setUpdateEnabled(bool on) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_TCPUsers> ui;
    TCPUsersLogic* m_logic = nullptr;
};
