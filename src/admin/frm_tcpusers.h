// The TCP user accounts window: the add-on's accounts with their levels, and the forms to add,
// delete and change them.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_TCPUsers;
}

class Tfrm_TCPUsers : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_TCPUsers(QWidget* parent = nullptr);
    ~Tfrm_TCPUsers() override;

private:
    std::unique_ptr<Ui::Tfrm_TCPUsers> ui;
};
