// The file workers a window-side object started: told to stop and waited for together, within
// one time limit, so the program's exit never hangs on a long scan.
#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <utility>

namespace workerthreads {

// Each worker is a QThread with requestAbort(). One still running when the time is up ends on
// its own and deletes itself (its finished() is tied to deleteLater()).
template <typename Worker>
void stopAll(QList<QPointer<Worker>>& workers, QObject* receiver, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (const QPointer<Worker>& pointer : std::exchange(workers, {})) {
        Worker* worker = pointer;
        if (!worker) {
            continue;
        }
        QObject::disconnect(worker, nullptr, receiver, nullptr);
        worker->requestAbort();
        if (worker->wait(deadline)) {
            delete worker;
        }
    }
}

}  // namespace workerthreads
