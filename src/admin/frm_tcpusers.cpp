#include "admin/frm_tcpusers.h"

#include <QHeaderView>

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
    ui->lstvw_TCPUsers->setColumnWidth(0, 140);
    ui->lstvw_TCPUsers->horizontalHeader()->setSectionsClickable(false);
    ui->lstvw_TCPUsers->verticalHeader()->setDefaultSectionSize(20);

    connect(ui->btn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_TCPUsers::~Tfrm_TCPUsers() = default;
