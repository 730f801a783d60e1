// SIGINT, SIGTERM and SIGHUP turned into a Qt signal, so the client can say "/quit" and give the
// terminal back instead of dying mid-line.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    // `signal`: the number of the (last) signal that came.
    void terminationRequested(int signal);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
