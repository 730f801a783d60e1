// The reconnect countdown: a bar inside its server's page with the count, Retry and Cancel. It
// never takes the keyboard, and several pages count down on their own.
#pragma once

#include <QFrame>
#include <functional>
#include <memory>

#include "session/reconnect_countdown.h"

namespace Ui {
class Tfrm_Reconnect;
}

class Tfrm_Reconnect : public QFrame, private ReconnectView {
    Q_OBJECT
public:
    Tfrm_Reconnect(ReconnectTarget& target, QWidget* parent = nullptr);
    ~Tfrm_Reconnect() override;

    // Told whenever the countdown starts (false) or ends (true): the connect button waits.
    void setConnectButtonHandler(std::function<void(bool)> handler) {
        m_setConnectEnabled = std::move(handler);
    }
    ReconnectCountdown& countdown() { return m_countdown; }
    QString labelText() const;

    // Starts the count and shows the bar.
    void showCountdown();
    // Whether the count runs, whether or not its page is the one shown.
    bool running() const { return m_running; }

private:
    void setCountdownLabel(const QString& text) override;
    void hideCountdown() override;
    void setConnectButtonEnabled(bool on) override;

    std::unique_ptr<Ui::Tfrm_Reconnect> ui;
    ReconnectCountdown m_countdown;
    std::function<void(bool)> m_setConnectEnabled;
    bool m_running = false;
};
