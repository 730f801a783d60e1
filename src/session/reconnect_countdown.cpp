/*
 * Each timeout rewrites the remaining seconds until the tick reaches kTicks; that call closes the
 * socket, reopens it and hides the window, and the hide event leads to FormHide(), which stops the
 * timer and clears the tick.
 */
#include "session/reconnect_countdown.h"

ReconnectCountdown::ReconnectCountdown(ReconnectView& view, ReconnectTarget& target,
                                       QObject* parent)
    : QObject(parent), m_view(view), m_target(target) {
    timer_Reconnect.setInterval(1000);
    connect(&timer_Reconnect, &QTimer::timeout, this, &ReconnectCountdown::timer_ReconnectTimer);
}

void ReconnectCountdown::FormShow() {
    timer_Reconnect.start();
    // The timer's first timeout is a second away, so this call shows "15" at once; fifteen labels
    // run down to 1 and the sixteenth call reconnects.
    timer_ReconnectTimer();
    m_view.setConnectButtonEnabled(false);
}

void ReconnectCountdown::FormHide() {
    m_view.setConnectButtonEnabled(true);
    timer_Reconnect.stop();
    ReconnectTick = 0;
}

void ReconnectCountdown::timer_ReconnectTimer() {
    if (ReconnectTick >= kTicks) {
        m_target.closeSocket();
        m_target.reopen();
        m_view.hideCountdown();
        return;
    }
    m_view.setCountdownLabel(tr("Reconnecting in %1 seconds...").arg(kTicks - ReconnectTick));
    ++ReconnectTick;
}

void ReconnectCountdown::btn_RetryClick() {
    ReconnectTick = 0;
    m_view.hideCountdown();
    m_target.closeSocket();
    m_target.reopen();
}

void ReconnectCountdown::btn_CancelClick() {
    m_view.hideCountdown();
}
