// The bans window: the add-on's ban list, searched by name or reason, with the unban action.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "admin/list_selection.h"

namespace Ui {
class Tfrm_Bans;
}
class BansLogic;

class Tfrm_Bans : public QDialog, public ListSelection {
    Q_OBJECT

public:
    explicit Tfrm_Bans(QWidget* parent = nullptr);
    ~Tfrm_Bans() override;

    // Shows the logic's list and hands it the buttons (once); until then the window is an empty
    // frame.
    void attach(BansLogic& logic);

    int selectedRow() const override;
    void selectRow(int row) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_Bans> ui;
    QPointer<BansLogic> m_logic;
};
