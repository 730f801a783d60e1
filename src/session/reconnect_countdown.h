// The 15-second reconnect countdown: ticks once a second, then closes and reopens the socket.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class ReconnectView {
public:
    virtual ~ReconnectView() = default;
    virtual void setCountdownLabel(const QString& text) = 0;
    // Hides the countdown window; its hide event must call FormHide().
    virtual void hideCountdown() = 0;
    virtual void setConnectButtonEnabled(bool on) = 0;
};

class ReconnectTarget {
public:
    virtual ~ReconnectTarget() = default;
    // Closes the socket; a connected one runs the disconnect handling.
    virtual void closeSocket() = 0;
    // A new attempt at the host and port the socket holds.
    virtual void reopen() = 0;
};

class ReconnectCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kTicks = 15;

    ReconnectCountdown(ReconnectView& view, ReconnectTarget& target, QObject* parent = nullptr);

    void FormShow();
    void FormHide();
    void timer_ReconnectTimer();
    void btn_RetryClick();
    void btn_CancelClick();

    int ReconnectTick = 0;
    QTimer timer_Reconnect;

private:
    ReconnectView& m_view;
    ReconnectTarget& m_target;
};
