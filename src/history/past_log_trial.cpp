/*
 * Replays the stored daily logs through the live notification matching and tallies what would have
 * fired. The scan itself is a plain blocking call; the worker runs it on a thread of its own and
 * turns progress and result into signals. The window's side numbers each start and passes on only
 * what carries the current number, so a dropped trial can run out in the background until it
 * notices its abort flag.
 */
#include "history/past_log_trial.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <utility>

#include "alerts/notifications.h"
#include "console/classify.h"
#include "history/log_files.h"
#include "history/worker_threads.h"
#include "platform/textcodec.h"

namespace pastlogs {

PastLogTrialResult run(const PastLogTrialQuery& query, const std::atomic_bool& abort,
                       const std::function<void(qint64, qint64)>& progress) {
    PastLogTrialResult result;
    QStringList split;
    SplitCommaList(split, query.terms);
    QHash<QString, int> index;
    // index maps a term to its position in result.terms. A split into "lag", "", "ping", "lag"
    // leaves two entries, lag at 0 and ping at 1.
    for (const QString& term : std::as_const(split)) {
        if (!term.isEmpty() && !index.contains(term)) {
            index.insert(term, static_cast<int>(result.terms.size()));
            result.terms.append({term, 0, {}});
        }
    }
    if (result.terms.isEmpty()) {
        return result;
    }
    // Today is one of the days, hence 1 - days: with 7 days ending on the 10th, the range asked
    // for starts on the 4th.
    const QDate today = query.today.isValid() ? query.today : QDate::currentDate();
    const QList<LogFileInfo> files =
        logfiles::list(query.logDir, QString(), today.addDays(1 - query.days), today);
    qint64 total = 0;
    for (const LogFileInfo& file : files) {
        total += QFileInfo(file.path).size();
    }
    qint64 done = 0;
    QElapsedTimer clock;
    clock.start();
    for (const LogFileInfo& file : files) {
        QString error;
        const bool read = logfiles::forEachLine(
            file.path,
            [&](QByteArrayView bytes, qint64 offset) {
                ++result.lines;
                const QString logged = textcodec::decodeAnsi(bytes);
                // The live rule runs before the stamp is put in front.
                const QString seen = logged.mid(logfiles::stampLength(logged));
                const QStringList fired =
                    Notifications::matchingTerms(seen, query.terms, query.caseSensitive);
                for (const QString& term : fired) {
                    // A term missing from index would yield 0 and count for the first entry, so
                    // matchingTerms must return terms spelled just as SplitCommaList split them.
                    TrialTerm& entry = result.terms[index.value(term)];
                    ++entry.count;
                    // A line equal to the last kept example counts but is not kept again: three
                    // identical ones in a row give count 3 and one example. A sixth example pushes
                    // out the oldest.
                    if (entry.examples.isEmpty() || entry.examples.constLast().line != logged) {
                        entry.examples.append({file.date, file.server, logged});
                        if (entry.examples.size() > kExamples) {
                            entry.examples.removeFirst();
                        }
                    }
                }
                if (progress && clock.elapsed() >= 50) {
                    clock.restart();
                    progress(done + offset, total);
                }
                return true;
            },
            abort, &error);
        ++result.files;
        if (!read && result.error.isEmpty()) {
            result.error = error;
        }
        done += QFileInfo(file.path).size();
        if (abort.load()) {
            result.cancelled = true;
            break;
        }
    }
    if (progress) {
        progress(total, total);
    }
    return result;
}

}  // namespace pastlogs

PastLogTrialWorker::PastLogTrialWorker(PastLogTrialQuery query, QObject* parent)
    : QThread(parent), m_query(std::move(query)) {
    qRegisterMetaType<PastLogTrialResult>();
}

// A QThread must not be destroyed while it runs, and run() still reads m_query and m_abort, so
// this waits without a limit.
PastLogTrialWorker::~PastLogTrialWorker() {
    requestAbort();
    wait();
}

void PastLogTrialWorker::run() {
    const PastLogTrialResult result = pastlogs::run(
        m_query, m_abort, [this](qint64 done, qint64 total) { emit progressed(done, total); });
    emit trialFinished(result);
}

PastLogTrial::PastLogTrial(QObject* parent) : QObject(parent) {}

PastLogTrial::~PastLogTrial() {
    shutdown();
}

void PastLogTrial::start(const PastLogTrialQuery& query) {
    if (PastLogTrialWorker* old = m_worker) {
        detach();
        old->requestAbort();
    }
    const quint64 generation = ++m_generation;
    auto* worker = new PastLogTrialWorker(query);
    connect(
        worker, &PastLogTrialWorker::progressed, this,
        [this, generation](qint64 done, qint64 total) { takeProgress(generation, done, total); });
    connect(worker, &PastLogTrialWorker::trialFinished, this,
            [this, generation](PastLogTrialResult result) { takeFinished(generation, result); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_workers.removeAll(nullptr);
    m_workers.append(worker);
    worker->start(QThread::LowPriority);
}

// Reports the end at once instead of waiting for the worker, with a result that holds no terms.
// The new number shuts out what is still queued: cancelling trial 3 makes the current number 4.
void PastLogTrial::cancel() {
    if (PastLogTrialWorker* worker = m_worker) {
        detach();
        ++m_generation;
        worker->requestAbort();
        PastLogTrialResult result;
        result.cancelled = true;
        emit finished(result);
    }
}

// What an older trial posted before a restart or a cancel is still queued; only the numbers
// tell it apart.
void PastLogTrial::takeProgress(quint64 generation, qint64 doneBytes, qint64 totalBytes) {
    if (generation == m_generation && m_worker) {
        emit progressed(doneBytes, totalBytes);
    }
}

void PastLogTrial::takeFinished(quint64 generation, const PastLogTrialResult& result) {
    if (generation != m_generation || !m_worker) {
        return;
    }
    // Cleared before the signal, so a slot connected to finished() sees running() as false and can
    // start the next trial.
    m_worker = nullptr;
    emit finished(result);
}

void PastLogTrial::detach() {
    if (m_worker) {
        disconnect(m_worker, nullptr, this, nullptr);
    }
    m_worker = nullptr;
}

void PastLogTrial::shutdown(int waitMs) {
    detach();
    workerthreads::stopAll(m_workers, this, waitMs);
}
