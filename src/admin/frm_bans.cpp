#include "admin/frm_bans.h"

#include <QHeaderView>
#include <QShowEvent>
#include <array>

#include "admin/bans_logic.h"
#include "ui_frm_bans.h"

Tfrm_Bans::Tfrm_Bans(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_Bans>()) {
    ui->setupUi(this);

    QHeaderView* header = ui->lstvw_Bans->horizontalHeader();
    header->setSectionsClickable(false);
    // Fixed row heights: a long list is laid out without measuring every row.
    ui->lstvw_Bans->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->lstvw_Bans->verticalHeader()->setDefaultSectionSize(20);

    // Fixed-width text keeps the GUIDs aligned; silver with dark text in any desktop theme.
    QFont listFont(QStringLiteral("Courier"));
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPixelSize(11);
    ui->lstvw_Bans->setFont(listFont);
    // The column titles keep the window's font; marked as set, so it is not taken over from the
    // list.
    QFont headerFont = font();
    headerFont.setResolveMask(QFont::AllPropertiesResolved);
    header->setFont(headerFont);
    QPalette listPalette = ui->lstvw_Bans->palette();
    listPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    listPalette.setColor(QPalette::Text, Qt::black);
    // The selected ban stays marked while a button has the focus.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    }
    ui->lstvw_Bans->setPalette(listPalette);

    connect(ui->btn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_Bans::~Tfrm_Bans() {
    if (m_logic) {
        m_logic->setSelection(nullptr);
    }
}

void Tfrm_Bans::attach(BansLogic& logic) {
    m_logic = &logic;
    ui->lstvw_Bans->setModel(&logic.model());
    // The header has its sections only once the model is set.
    // GUID, name, reason, date of ban, banned by, expires.
    constexpr std::array kColumnWidths{270, 150, 150, 150, 150, 150};
    for (int column = 0; column < static_cast<int>(kColumnWidths.size()); ++column) {
        ui->lstvw_Bans->setColumnWidth(column, kColumnWidths[column]);
    }
    logic.setSelection(this);

    connect(ui->btn_Unban, &QPushButton::clicked, &logic, &BansLogic::btn_UnbanClick);
    connect(ui->btn_Search, &QPushButton::clicked, &logic, &BansLogic::btn_SearchClick);
    connect(ui->btn_SearchNext, &QPushButton::clicked, &logic, &BansLogic::btn_SearchNextClick);
    connect(ui->btn_SearchPrev, &QPushButton::clicked, &logic, &BansLogic::btn_SearchPrevClick);
}

int Tfrm_Bans::selectedRow() const {
    const QItemSelectionModel* selection = ui->lstvw_Bans->selectionModel();
    if (!selection) {
        return -1;
    }
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrm_Bans::selectRow(int row) {
    QItemSelectionModel* selection = ui->lstvw_Bans->selectionModel();
    if (!selection) {
        return;
    }
    const QModelIndex index = ui->lstvw_Bans->model()->index(row, 0);
    if (!index.isValid()) {
        selection->clearSelection();
        selection->clearCurrentIndex();
        return;
    }
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui->lstvw_Bans->scrollTo(index);
}

void Tfrm_Bans::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening asks for the list anew; a restore from the task bar does not.
    if (!event->spontaneous() && m_logic) {
        m_logic->FormShow();
    }
}
