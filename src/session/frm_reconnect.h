// The reconnect countdown window: stays on top, no close box, Retry and Cancel.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "session/reconnect_countdown.h"

namespace Ui {
class Tfrm_Reconnect;
}

class Tfrm_Reconnect : public QDialog, private ReconnectView {
    Q_OBJECT
public:
    Tfrm_Reconnect(ReconnectTarget& target, QWidget* parent = nullptr);
    ~Tfrm_Reconnect() override;

    // The main window's connect button, disabled while the countdown runs.
    void setConnectButtonHandler(std::function<void(bool)> handler) {
        m_setConnectEnabled = std::move(handler);
    }
    ReconnectCountdown& countdown() { return m_countdown; }
    QString labelText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void setCountdownLabel(const QString& text) override;
    void hideCountdown() override;
    void setConnectButtonEnabled(bool on) override;

    std::unique_ptr<Ui::Tfrm_Reconnect> ui;
    ReconnectCountdown m_countdown;
    std::function<void(bool)> m_setConnectEnabled;
};
