/*
 * Carries the user's choices to a MapsLogic and puts the state it hands back on the widgets. The
 * constructor wires the controls before any logic exists, so the handlers that forward a choice
 * test m_logic first. Calling attach supplies the list and registers the window as the view, upon
 * which the logic pushes its game type, devmap state and selected row.
 */
#include "admin/frm_maps.h"

#include <QButtonGroup>
#include <QShowEvent>

#include "ui_frm_maps.h"

Tfrm_Maps::Tfrm_Maps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_Maps>()),
      gametypes(new QButtonGroup(this)) {
    ui->setupUi(this);

    gametypes->addButton(ui->rad_SingleMapObjective, MapsLogic::SingleMapObjective);
    gametypes->addButton(ui->rad_Stopwatch, MapsLogic::Stopwatch);
    gametypes->addButton(ui->rad_LastManStanding, MapsLogic::LastManStanding);
    gametypes->addButton(ui->rad_Campaign, MapsLogic::Campaign);
    // Changing from Stopwatch to Campaign fires this twice, once for the button that loses its
    // check and once for the one that gains it; only the second is a choice. Without the
    // m_showingGametype test, a game type set by the logic would come back to it as a click.
    connect(gametypes, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !m_showingGametype && m_logic) {
            m_logic->radgrp_GametypeClick(id);
        }
    });
    // setChecked() does not emit clicked, so showDevmap needs no guard flag like the one for the
    // radio buttons.
    connect(ui->chk_Devmap, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_logic) {
            m_logic->chk_DevmapClick(checked);
        }
    });
    connect(ui->btn_LoadMap, &QPushButton::clicked, this, [this] {
        if (m_logic) {
            m_logic->btn_LoadMapClick();
        }
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_Maps::~Tfrm_Maps() {
    // Must happen while ui is still alive: setView(nullptr) asks this window for its selected row
    // one last time.
    if (m_logic) {
        m_logic->setView(nullptr);
    }
}

void Tfrm_Maps::attach(MapsLogic& logic) {
    m_logic = &logic;
    // The model goes first because setView may call selectRow, which does nothing until the list
    // has a selection model.
    ui->lst_Maps->setModel(&logic.model());
    logic.setView(this);
}

void Tfrm_Maps::showGametype(int index) {
    m_showingGametype = true;
    if (QAbstractButton* button = gametypes->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = gametypes->checkedButton()) {
        // An exclusive group keeps one button checked; no choice at all needs it lifted briefly.
        gametypes->setExclusive(false);
        checked->setChecked(false);
        gametypes->setExclusive(true);
    }
    m_showingGametype = false;
}

void Tfrm_Maps::showDevmap(bool checked, bool enabled) {
    ui->chk_Devmap->setChecked(checked);
    ui->chk_Devmap->setEnabled(enabled);
}

int Tfrm_Maps::selectedRow() const {
    const QItemSelectionModel* selection = ui->lst_Maps->selectionModel();
    if (!selection) {
        return -1;
    }
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrm_Maps::selectRow(int row) {
    QItemSelectionModel* selection = ui->lst_Maps->selectionModel();
    if (!selection) {
        return;
    }
    const QModelIndex index = ui->lst_Maps->model()->index(row, 0);
    // Row -1, or one past the end, gives an invalid index and so clears the selection.
    if (!index.isValid()) {
        selection->clearSelection();
        selection->clearCurrentIndex();
        return;
    }
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ui->lst_Maps->scrollTo(index);
}

void Tfrm_Maps::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening asks for the list anew and starts over; a restore from the task bar does not.
    if (!event->spontaneous() && m_logic) {
        m_logic->FormShow();
    }
}
