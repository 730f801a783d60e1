// The bans window: the add-on's ban list, searched by name or reason, with the unban action.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Bans;
}

class Tfrm_Bans : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Bans(QWidget* parent = nullptr);
    ~Tfrm_Bans() override;

private:
    std::unique_ptr<Ui::Tfrm_Bans> ui;
};
