#include "admin/frm_serverinfo.h"

#include <QShowEvent>
#include <QTimer>

#include "session/line_sender.h"
#include "ui_frm_serverinfo.h"

namespace {

const char kNotAvailable[] = "Not available...";

}  // namespace

Tfrm_Serverinfo::Tfrm_Serverinfo(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_Serverinfo>()),
      timer_Serverinfo(new QTimer(this)) {
    ui->setupUi(this);

    // Maroon values; a lighter red where the theme is dark, so they stay legible.
    const bool darkTheme = palette().color(QPalette::Window).lightness() < 128;
    const QString valueStyle =
        QStringLiteral("font-weight: bold; color: %1;")
            .arg(darkTheme ? QStringLiteral("#e07a7a") : QStringLiteral("maroon"));
    for (QLabel* label : valueLabels()) {
        label->setStyleSheet(valueStyle);
    }
    resetValues();

    timer_Serverinfo->setObjectName(QStringLiteral("timer_Serverinfo"));
    timer_Serverinfo->setInterval(10000);
    connect(timer_Serverinfo, &QTimer::timeout, this, &Tfrm_Serverinfo::timer_ServerinfoTimer);
}

Tfrm_Serverinfo::~Tfrm_Serverinfo() = default;

void Tfrm_Serverinfo::setSender(LineSender* lineSender) {
    sender = lineSender;
}

void Tfrm_Serverinfo::resetValues() {
    for (QLabel* label : valueLabels()) {
        label->setText(QLatin1String(kNotAvailable));
    }
}

void Tfrm_Serverinfo::timer_ServerinfoTimer() {
    if (connected() && isVisible()) {
        sender->sendLine(QStringLiteral("ZRK-5:/serverinfo"));
    } else {
        timer_Serverinfo->stop();
    }
}

void Tfrm_Serverinfo::FormShow() {
    if (connected()) {
        timer_Serverinfo->start();
    }
    timer_ServerinfoTimer();
}

void Tfrm_Serverinfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

QList<QLabel*> Tfrm_Serverinfo::valueLabels() const {
    return {ui->lbl_Servername,   ui->lbl_Map,        ui->lbl_Mod,        ui->lbl_Gametype,
            ui->lbl_Timelimit,    ui->lbl_Players,    ui->lbl_Maxplayers, ui->lbl_Privateslots,
            ui->lbl_Protected,    ui->lbl_Punkbuster, ui->lbl_ETVersion,  ui->lbl_Protocol,
            ui->lbl_ZarnikVersion};
}

bool Tfrm_Serverinfo::connected() const {
    return sender && sender->isConnected();
}
