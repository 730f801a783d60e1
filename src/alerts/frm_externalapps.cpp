#include "alerts/frm_externalapps.h"

#include "ui_frm_externalapps.h"

Tfrm_ExternalApps::Tfrm_ExternalApps(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_ExternalApps>()) {
    ui->setupUi(this);
}

Tfrm_ExternalApps::~Tfrm_ExternalApps() = default;
