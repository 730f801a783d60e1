// The comparative player listing: Axis and Allies side by side, for balancing the teams.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_PlayerSides;
}

class Tfrm_PlayerSides : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_PlayerSides(QWidget* parent = nullptr);
    ~Tfrm_PlayerSides() override;

private:
    std::unique_ptr<Ui::Tfrm_PlayerSides> ui;
};
