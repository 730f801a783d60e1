#include "admin/frm_maps.h"

#include <QButtonGroup>
#include <QShowEvent>

#include "session/line_sender.h"
#include "ui_frm_maps.h"

namespace {

const char kMapListRequest[] = "ZRK-6:/!cc_maps";
const char kCampaignListRequest[] = "ZRK-7:/!listcampaigns";

}  // namespace

Tfrm_Maps::Tfrm_Maps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_Maps>()),
      gametypes(new QButtonGroup(this)) {
    ui->setupUi(this);

    gametypes->addButton(ui->rad_SingleMapObjective, SingleMapObjective);
    gametypes->addButton(ui->rad_Stopwatch, Stopwatch);
    gametypes->addButton(ui->rad_LastManStanding, LastManStanding);
    gametypes->addButton(ui->rad_Campaign, Campaign);
    connect(gametypes, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            radgrp_GametypeClick(id);
        }
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_Maps::~Tfrm_Maps() = default;

void Tfrm_Maps::setSender(LineSender* lineSender) {
    sender = lineSender;
}

int Tfrm_Maps::gametypeIndex() const {
    return gametypes->checkedId();
}

void Tfrm_Maps::setGametypeIndex(int index) {
    if (QAbstractButton* button = gametypes->button(index)) {
        button->setChecked(true);
    }
}

void Tfrm_Maps::FormShow() {
    if (connected()) {
        send(QLatin1String(kMapListRequest));
    }
    setGametypeIndex(SingleMapObjective);
    ui->chk_Devmap->setChecked(false);
}

void Tfrm_Maps::radgrp_GametypeClick(int index) {
    if (connected()) {
        if (index == Campaign) {
            ui->lst_Maps->clear();
            send(QLatin1String(kCampaignListRequest));
            ui->chk_Devmap->setChecked(false);
            ui->chk_Devmap->setEnabled(false);
        } else {
            if (PreviousGametype == Campaign) {
                ui->lst_Maps->clear();
                send(QLatin1String(kMapListRequest));
            }
            ui->chk_Devmap->setEnabled(true);
        }
    }
    PreviousGametype = index;
}

void Tfrm_Maps::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

bool Tfrm_Maps::connected() const {
    return sender && sender->isConnected();
}

void Tfrm_Maps::send(const QString& line) {
    sender->sendLine(line);
}
