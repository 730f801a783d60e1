// The maps window: the maps or campaigns of the game server and the game type to load them with.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "admin/list_selection.h"
#include "admin/maps_logic.h"

namespace Ui {
class Tfrm_Maps;
}
class QButtonGroup;

class Tfrm_Maps : public QDialog, public MapsView, public ListSelection {
    Q_OBJECT

public:
    explicit Tfrm_Maps(QWidget* parent = nullptr);
    ~Tfrm_Maps() override;

    // Shows the logic's list and state and hands it the user's choices (once); until then the
    // window is an empty frame.
    void attach(MapsLogic& logic);

    void showGametype(int index) override;
    void showDevmap(bool checked, bool enabled) override;
    ListSelection& mapSelection() override { return *this; }

    int selectedRow() const override;
    void selectRow(int row) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_Maps> ui;
    QButtonGroup* gametypes;
    QPointer<MapsLogic> m_logic;
    // Set while the logic's game type is put on the radio buttons, which is no user's choice.
    bool m_showingGametype = false;
};
