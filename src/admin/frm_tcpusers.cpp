/*
 * Shows the account list with its entry fields and passes selection changes, button clicks,
 * showing and hiding on to a TCPUsersLogic. In the other direction the view methods fill the
 * fields and switch the controls, and form() hands back what was typed. A selection made by the
 * user or by selectRow takes the same path, through the selection model's signal to
 * lstvw_TCPUsersChange.
 */
#include "admin/frm_tcpusers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QShowEvent>

#include "ui_frm_tcpusers.h"

Tfrm_TCPUsers::Tfrm_TCPUsers(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_TCPUsers>()) {
    ui->setupUi(this);

    // Silver list with dark text in any desktop theme.
    QPalette listPalette = ui->lstvw_TCPUsers->palette();
    listPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    listPalette.setColor(QPalette::Text, Qt::black);
    ui->lstvw_TCPUsers->setPalette(listPalette);
    ui->lstvw_TCPUsers->horizontalHeader()->setSectionsClickable(false);
    ui->lstvw_TCPUsers->verticalHeader()->setDefaultSectionSize(20);
    // A click on the empty part of the list drops the selection, as users expect.
    ui->lstvw_TCPUsers->viewport()->installEventFilter(this);

    // No account is selected at the start, so there is nothing to update; setUpdateEnabled
    // switches these on later.
    ui->btn_UpdateLevel->setEnabled(false);
    ui->btn_UpdatePass->setEnabled(false);
    // "&Close" is the one way out, also for Escape (QDialog maps Escape to reject).
    connect(ui->btn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_TCPUsers::~Tfrm_TCPUsers() = default;

// Call this once: a second call with the same logic would connect the buttons again, and one click
// would then run its handler twice.
void Tfrm_TCPUsers::attach(TCPUsersLogic& logic) {
    m_logic = &logic;
    logic.setView(this);
    // The table gets its selection model from this call, so it has to precede the connect to
    // selectionChanged below.
    ui->lstvw_TCPUsers->setModel(logic.model());
    ui->lstvw_TCPUsers->setColumnWidth(0, 140);
    connect(ui->lstvw_TCPUsers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_logic->lstvw_TCPUsersChange(); });
    connect(ui->btn_AddUser, &QPushButton::clicked, &logic, &TCPUsersLogic::btn_AddUserClick);
    connect(ui->btn_DeleteUser, &QPushButton::clicked, &logic, &TCPUsersLogic::btn_DeleteUserClick);
    connect(ui->btn_UpdateLevel, &QPushButton::clicked, &logic,
            &TCPUsersLogic::btn_UpdateLevelClick);
    connect(ui->btn_UpdatePass, &QPushButton::clicked, &logic, &TCPUsersLogic::btn_UpdatePassClick);
}

int Tfrm_TCPUsers::selectedRow() const {
    const QItemSelectionModel* selection = ui->lstvw_TCPUsers->selectionModel();
    if (!selection) {
        return -1;
    }
    // A row counts only when all its columns are selected; if there are several, the first one
    // listed is taken.
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrm_TCPUsers::selectRow(int row) {
    QItemSelectionModel* selection = ui->lstvw_TCPUsers->selectionModel();
    if (!selection) {
        return;
    }
    // Dropping an existing selection also emits selectionChanged, so the logic hears of it just as
    // it does of a new choice.
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    ui->lstvw_TCPUsers->selectRow(row);
    ui->lstvw_TCPUsers->scrollTo(ui->lstvw_TCPUsers->model()->index(row, 0));
}

// Returns the entries exactly as typed, neither trimmed nor checked. The values are passed by
// position, so their order must follow AccountForm.
AccountForm Tfrm_TCPUsers::form() const {
    return {ui->txt_Username->text(), ui->txt_Level->text(), ui->txt_Pass1->text(),
            ui->txt_Pass2->text()};
}

void Tfrm_TCPUsers::setUserName(const QString& name) {
    ui->txt_Username->setText(name);
}

void Tfrm_TCPUsers::setLevel(const QString& level) {
    ui->txt_Level->setText(level);
}

void Tfrm_TCPUsers::clearPasswords() {
    ui->txt_Pass1->clear();
    ui->txt_Pass2->clear();
}

// Switches between adding and changing: with an account selected the name is locked and Add is off
// while both update buttons work, and without one it is the other way round.
void Tfrm_TCPUsers::setAccountSelected(bool selected) {
    ui->txt_Username->setEnabled(!selected);
    ui->btn_AddUser->setEnabled(!selected);
    setUpdateEnabled(selected);
}

// Touches only the update buttons, so they can be turned off while the name of a selected account
// stays locked.
void Tfrm_TCPUsers::setUpdateEnabled(bool on) {
    ui->btn_UpdateLevel->setEnabled(on);
    ui->btn_UpdatePass->setEnabled(on);
}

void Tfrm_TCPUsers::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && m_logic) {
        m_logic->FormShow();
    }
}

void Tfrm_TCPUsers::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising is a spontaneous hide and is passed over; FormHide follows only when the program
    // itself hides or closes the window.
    if (!event->spontaneous() && m_logic) {
        m_logic->FormHide();
    }
}

bool Tfrm_TCPUsers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lstvw_TCPUsers->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The filter sits on the viewport, so the mouse position is already in the coordinates
        // indexAt expects.
        if (!ui->lstvw_TCPUsers->indexAt(mouse->position().toPoint()).isValid()) {
            selectRow(-1);
        }
    }
    // The press is not swallowed, so the table still handles it after the selection is dropped.
    return QDialog::eventFilter(watched, event);
}
