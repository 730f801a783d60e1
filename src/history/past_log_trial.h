// The notification terms tried on the daily logs of the last days: how often each would have
// fired, with examples, so noisy terms are tuned before they wake anyone.
#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

struct TrialExample {
    QDate date;
    QString server;
    QString line;  // as logged
};

struct TrialTerm {
    QString term;
    int count = 0;                 // how often it would have fired
    QList<TrialExample> examples;  // the latest few
};

struct PastLogTrialQuery {
    QString logDir;
    QString terms;  // as typed on the options page
    bool caseSensitive = true;
    QDate today;   // the last day tried
    int days = 7;  // with the days before it
};

struct PastLogTrialResult {
    QList<TrialTerm> terms;  // in the order typed, each term once
    qint64 lines = 0;
    int files = 0;
    bool cancelled = false;
    QString error;  // the first file that could not be read; the others are tried
};
Q_DECLARE_METATYPE(PastLogTrialResult)

namespace pastlogs {

// How many examples a term keeps.
constexpr int kExamples = 5;

// Runs the trial. The line is checked as the live rule sees it: without the console's stamp,
// with the same terms, case rule and matching. `progress` gets done and total bytes.
PastLogTrialResult run(const PastLogTrialQuery& query, const std::atomic_bool& abort,
                       const std::function<void(qint64, qint64)>& progress = {});

}  // namespace pastlogs

class PastLogTrialWorker : public QThread {
    Q_OBJECT
public:
    explicit PastLogTrialWorker(PastLogTrialQuery query, QObject* parent = nullptr);
    ~PastLogTrialWorker() override;
    void requestAbort() { m_abort = true; }

signals:
    void progressed(qint64 doneBytes, qint64 totalBytes);
    void trialFinished(PastLogTrialResult result);

protected:
    void run() override;

private:
    const PastLogTrialQuery m_query;
    std::atomic_bool m_abort{false};
};

// The window's side of a trial: one at a time, cancelled by starting another or by cancel().
class PastLogTrial : public QObject {
    Q_OBJECT
public:
    explicit PastLogTrial(QObject* parent = nullptr);
    ~PastLogTrial() override;

    // Drops a running trial first, without a finished() for it.
    void start(const PastLogTrialQuery& query);
    void cancel();
    bool running() const { return !m_worker.isNull(); }
    void shutdown(int waitMs = 3000);
    // Counts the trials started; a worker's posted progress and result carry its trial's number
    // and pass only while it is the current one.
    quint64 generation() const { return m_generation; }

signals:
    void progressed(qint64 doneBytes, qint64 totalBytes);
    void finished(const PastLogTrialResult& result);

private slots:
    void takeProgress(quint64 generation, qint64 doneBytes, qint64 totalBytes);
    void takeFinished(quint64 generation, const PastLogTrialResult& result);

private:
    void detach();

    quint64 m_generation = 0;
    QPointer<PastLogTrialWorker> m_worker;
    QList<QPointer<PastLogTrialWorker>> m_workers;
};
