#include "session/frm_reconnect.h"

#include <QPushButton>

#include "ui_frm_reconnect.h"

Tfrm_Reconnect::Tfrm_Reconnect(ReconnectTarget& target, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tfrm_Reconnect>()), m_countdown(*this, target) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(sizeHint().expandedTo(QSize(300, 110)));
    // It pops up when a connection drops, while the user may be typing in the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(ui->btn_Retry, &QPushButton::clicked, this, [this] { m_countdown.btn_RetryClick(); });
    connect(ui->btn_Cancel, &QPushButton::clicked, this, [this] { m_countdown.btn_CancelClick(); });
}

Tfrm_Reconnect::~Tfrm_Reconnect() = default;

QString Tfrm_Reconnect::labelText() const {
    return ui->lbl_Reconnect->text();
}

void Tfrm_Reconnect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget()) {
        move(parentWidget()->geometry().center() - rect().center());
    }
    m_countdown.FormShow();
}

void Tfrm_Reconnect::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    m_countdown.FormHide();
}

// Escape acts as Cancel.
void Tfrm_Reconnect::reject() {
    m_countdown.btn_CancelClick();
}

void Tfrm_Reconnect::setCountdownLabel(const QString& text) {
    ui->lbl_Reconnect->setText(text);
}

void Tfrm_Reconnect::hideCountdown() {
    QDialog::reject();
}

void Tfrm_Reconnect::setConnectButtonEnabled(bool on) {
    if (m_setConnectEnabled) {
        m_setConnectEnabled(on);
    }
}
