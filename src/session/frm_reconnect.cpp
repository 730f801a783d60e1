/*
 * Shows the reconnect count as a yellow bar and links it to ReconnectCountdown. Clicks go to the
 * countdown, which drives the bar back through the ReconnectView methods, while m_running keeps
 * show and hide in pairs.
 */
#include "session/frm_reconnect.h"

#include <QPushButton>

#include "ui_frm_reconnect.h"

// The countdown receives this frame before setupUi has made the label, so its constructor must not
// set the text.
Tfrm_Reconnect::Tfrm_Reconnect(ReconnectTarget& target, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::Tfrm_Reconnect>()), m_countdown(*this, target) {
    ui->setupUi(this);
    setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint the palette's Window colour.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // The buttons answer to clicks only: typing a command goes on while the count runs.
    ui->btn_Retry->setFocusPolicy(Qt::NoFocus);
    ui->btn_Cancel->setFocusPolicy(Qt::NoFocus);
    ui->btn_Retry->setAutoDefault(false);
    ui->btn_Retry->setDefault(false);
    hide();
    connect(ui->btn_Retry, &QPushButton::clicked, this, [this] { m_countdown.btn_RetryClick(); });
    connect(ui->btn_Cancel, &QPushButton::clicked, this, [this] { m_countdown.btn_CancelClick(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
Tfrm_Reconnect::~Tfrm_Reconnect() = default;

QString Tfrm_Reconnect::labelText() const {
    return ui->lbl_Reconnect->text();
}

void Tfrm_Reconnect::showCountdown() {
    if (m_running) {
        return;
    }
    // Set before FormShow, so a hide requested from within it is not ignored.
    m_running = true;
    show();
    m_countdown.FormShow();
}

void Tfrm_Reconnect::setCountdownLabel(const QString& text) {
    ui->lbl_Reconnect->setText(text);
}

void Tfrm_Reconnect::hideCountdown() {
    if (!m_running) {
        return;
    }
    m_running = false;
    hide();
    m_countdown.FormHide();
}

void Tfrm_Reconnect::setConnectButtonEnabled(bool on) {
    // Calling an empty std::function would throw.
    if (m_setConnectEnabled) {
        m_setConnectEnabled(on);
    }
}
