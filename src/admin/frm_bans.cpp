#include "admin/frm_bans.h"

#include <QHeaderView>
#include <array>

#include "ui_frm_bans.h"

Tfrm_Bans::Tfrm_Bans(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_Bans>()) {
    ui->setupUi(this);

    // GUID, name, reason, date of ban, banned by, expires.
    constexpr std::array kColumnWidths{270, 150, 150, 150, 150, 150};
    for (int column = 0; column < static_cast<int>(kColumnWidths.size()); ++column) {
        ui->lstvw_Bans->setColumnWidth(column, kColumnWidths[column]);
    }
    ui->lstvw_Bans->horizontalHeader()->setSectionsClickable(false);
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
    ui->lstvw_Bans->horizontalHeader()->setFont(headerFont);
    QPalette listPalette = ui->lstvw_Bans->palette();
    listPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    listPalette.setColor(QPalette::Text, Qt::black);
    ui->lstvw_Bans->setPalette(listPalette);

    connect(ui->btn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_Bans::~Tfrm_Bans() = default;
