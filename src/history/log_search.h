// Search across the daily console logs (Logs/<host>@<port>/yy-MM-dd.log) on a worker thread.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTime>
#include <atomic>

#include "history/log_files.h"

// What to look for.
struct LogSearchQuery {
    QString logDir;
    QString term;
    bool caseSensitive = false;
    bool regularExpression = false;
    QString server;  // empty: every server
    QDate from;      // an invalid date is open
    QDate to;
    int maxHits = 100000;  // the search stops there: a table of millions of rows helps nobody
};

// One line that matched.
struct LogHit {
    QDate date;
    QString time;  // "HH:mm:ss", empty for a line without a stamp
    QString server;
    QString line;  // as logged, without CR LF
    QString path;
    qint64 offset = 0;  // of the line's first byte in the file
};
Q_DECLARE_METATYPE(LogHit)
Q_DECLARE_METATYPE(QList<LogHit>)

// How a finished search ended.
struct LogSearchSummary {
    int hits = 0;
    int files = 0;
    qint64 bytes = 0;
    bool cancelled = false;
    bool limitReached = false;
    QString error;  // a bad regular expression or an unreadable file; the search goes on after
                    // an unreadable file
};
Q_DECLARE_METATYPE(LogSearchSummary)

// The lines around a hit, for the window's view.
struct LogContext {
    QStringList lines;
    int hitIndex = -1;  // of the hit's line in `lines`, -1 when the file could not be read
};

// The scan itself, usable without a thread: the worker runs it, tests and the benchmark too.
class LogScanner {
public:
    struct Sink {
        virtual ~Sink() = default;
        virtual void hit(LogHit&& hit) = 0;
        virtual void progress(qint64 doneBytes, qint64 totalBytes) = 0;
    };

    explicit LogScanner(LogSearchQuery query);
    // Empty when the query can run; otherwise why not (a bad regular expression, no term).
    QString problem() const { return m_problem; }
    LogSearchSummary run(Sink& sink, const std::atomic_bool& abort);

    // The bytes a file is read in.
    static constexpr qsizetype kBlockSize = 4 * 1024 * 1024;

private:
    // False when the scan must stop (cancelled, or the hit limit reached).
    bool scanFile(const LogFileInfo& file, Sink& sink, const std::atomic_bool& abort,
                  LogSearchSummary& summary, qint64& done, qint64 total);

    LogSearchQuery m_query;
    QString m_problem;
    QByteArray m_needle;        // the term as bytes, lower-cased when the case does not matter
    bool m_impossible = false;  // the term has characters the logs cannot hold
    QRegularExpression m_regex;
    QByteArray m_lowered;        // the block lower-cased, reused
    bool m_asciiNeedle = false;  // a term of ASCII bytes only: a cheaper fold
    QString m_decoded;           // the block decoded for the regular expression, reused
};

// The lines around `offset` in `path`: up to `before` lines before the hit and `after` behind.
LogContext readLogContext(const QString& path, qint64 offset, int before = 10, int after = 10);

// One search on its own thread; deletes itself when finished. Hits come in batches.
class LogSearchWorker : public QThread {
    Q_OBJECT
public:
    explicit LogSearchWorker(LogSearchQuery query, QObject* parent = nullptr);
    ~LogSearchWorker() override;
    void requestAbort() { m_abort = true; }
    // The window's thread has shown a batch; the worker sends the next one only while few are
    // waiting, so a flood of hits never queues up in front of the window's own events.
    void batchTaken() { --m_inFlight; }
    static constexpr int kMaxBatchesInFlight = 2;

signals:
    void hitsFound(QList<LogHit> hits);
    void progressed(qint64 doneBytes, qint64 totalBytes);
    void searchFinished(LogSearchSummary summary);

protected:
    void run() override;

private:
    const LogSearchQuery m_query;
    std::atomic_bool m_abort{false};
    std::atomic_int m_inFlight{0};
};

// The window's side of a search: starts a worker, passes its batches on, cancels it, and waits
// for it (briefly) only at exit.
class LogSearch : public QObject {
    Q_OBJECT
public:
    explicit LogSearch(QObject* parent = nullptr);
    ~LogSearch() override;

    // Drops a running search first, without a finished() for it: what it still sends is
    // dropped, and the signals from here on are the new search's.
    void start(const LogSearchQuery& query);
    void cancel();
    bool running() const { return !m_worker.isNull(); }
    // Counts the searches started; every batch, progress and end a worker posts carries the
    // number of its search, and only the current one's pass.
    quint64 generation() const { return m_generation; }
    // Tells the worker to stop and waits for it at most `waitMs`.
    void shutdown(int waitMs = 3000);

signals:
    void hitsFound(const QList<LogHit>& hits);
    void progressed(qint64 doneBytes, qint64 totalBytes);
    void finished(const LogSearchSummary& summary);

private slots:
    // Where a worker's queued batches, progress and end arrive.
    void takeHits(quint64 generation, const QList<LogHit>& hits);
    void takeProgress(quint64 generation, qint64 doneBytes, qint64 totalBytes);
    void takeFinished(quint64 generation, const LogSearchSummary& summary);

private:
    void detach();

    quint64 m_generation = 0;
    QPointer<LogSearchWorker> m_worker;          // the search whose results count
    QList<QPointer<LogSearchWorker>> m_workers;  // every one not yet ended, cancelled ones too
};
