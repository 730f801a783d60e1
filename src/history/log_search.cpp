/*
 * Searches the daily logs on a background thread and passes the hits to the window in batches.
 * LogSearch starts a LogSearchWorker for each search; its run builds a LogScanner, which reads the
 * files block by block and reports to a BatchingSink, whose flushes become the worker's signals.
 * Queued connections bring these back to LogSearch, which passes on those of the current
 * generation. Stopping works through the worker's abort flag, checked between files and blocks and
 * while waiting to send. readLogContext stands apart and rereads the lines around one hit.
 */
#include "history/log_search.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "history/worker_threads.h"
#include "platform/textcodec.h"

namespace {

// Windows-1252 bytes to their lower-case byte, where the lower-case letter has one.
const std::array<unsigned char, 256>& lowerTable() {
    // Built once, at first use. C++ lets one thread build it while others wait, which matters when
    // an old search is still ending as a new one begins.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString lower = textcodec::decodeAnsi(QByteArrayView(&byte, 1)).toLower();
            const QByteArray back = textcodec::encodeAnsi(lower);
            // A lower-case letter that Windows-1252 lacks may come back as "?" or as another
            // letter, so the byte is changed only when encoding and decoding give the same text
            // again.
            const bool roundTrip =
                back.size() == 1 && textcodec::decodeAnsi(back) == lower && back != "?";
            t[b] =
                roundTrip ? static_cast<unsigned char>(back.at(0)) : static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

void lowerInto(const char* from, qsizetype size, QByteArray& to) {
    const auto& table = lowerTable();
    to.resize(size);
    auto* out = reinterpret_cast<unsigned char*>(to.data());
    const auto* in = reinterpret_cast<const unsigned char*>(from);
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = table[in[i]];
    }
}

// The same for a term of ASCII letters only: bytes from 0x80 lower to bytes from 0x80, which
// such a term cannot match either way, so only A-Z need folding. Eight bytes at a time.
void lowerAsciiInto(const char* from, qsizetype size, QByteArray& to) {
    to.resize(size);
    char* out = to.data();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, from + i, 8);
        // Dropping the high bits keeps each sum inside its own byte: the largest, 0x7F + 0x3F, is
        // 0xBE, so nothing carries into the neighbour.
        const quint64 seven = word & 0x7F7F7F7F7F7F7F7FULL;
        const quint64 aboveZ = seven + 0x2525252525252525ULL;  // high bit: byte > 'Z'
        const quint64 fromA = seven + 0x3F3F3F3F3F3F3F3FULL;   // high bit: byte >= 'A'
        // Only 'A' to 'Z' have the high bit in fromA but not in aboveZ: 'Z' (0x5A) gives 0x99 and
        // 0x7F, '[' (0x5B) gives 0x9A and 0x80. ~word leaves out bytes from 0x80, such as 0xC1,
        // whose low bits look like 'A'.
        const quint64 upper = ~word & (fromA ^ aboveZ) & 0x8080808080808080ULL;
        // 0x80 shifted by two is 0x20, the bit that turns 0x41 'A' into 0x61 'a'.
        word |= upper >> 2;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const char* findBytes(const char* hay, qsizetype hayLen, const QByteArray& needle) {
    return static_cast<const char*>(memmem(hay, static_cast<size_t>(hayLen), needle.constData(),
                                           static_cast<size_t>(needle.size())));
}

qsizetype lineStartBefore(const char* data, qsizetype at) {
    // The search covers only the bytes before `at`, so a position on a '\n' belongs to the line it
    // ends. With no earlier break the line begins at 0, because a block's region begins at a line
    // start.
    const void* nl = at > 0 ? memrchr(data, '\n', static_cast<size_t>(at)) : nullptr;
    return nl ? static_cast<const char*>(nl) - data + 1 : 0;
}

// The position of the '\n' ending the line that holds `at`; the region always ends in one.
qsizetype lineEndAfter(const char* data, qsizetype size, qsizetype at) {
    const void* nl = memchr(data + at, '\n', static_cast<size_t>(size - at));
    return nl ? static_cast<const char*>(nl) - data : size;
}

}  // namespace

// --- the scan ----------------------------------------------------------------------------

LogScanner::LogScanner(LogSearchQuery query) : m_query(std::move(query)) {
    qRegisterMetaType<LogHit>();
    qRegisterMetaType<QList<LogHit>>();
    qRegisterMetaType<LogSearchSummary>();
    if (m_query.term.isEmpty()) {
        m_problem = QCoreApplication::translate("LogSearch", "Enter a term to search for.");
        return;
    }
    if (m_query.regularExpression) {
        // Multi-line, so that "^" and "$" hold at every line of a block.
        QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
        if (!m_query.caseSensitive) {
            options |= QRegularExpression::CaseInsensitiveOption;
        }
        m_regex = QRegularExpression(m_query.term, options);
        if (!m_regex.isValid()) {
            m_problem =
                QCoreApplication::translate("LogSearch", "The regular expression is not valid: %1")
                    .arg(m_regex.errorString());
        }
        m_regex.optimize();
        return;
    }
    // A log line never holds a line break or a character outside Windows-1252.
    m_needle = textcodec::encodeAnsi(m_query.term);
    // Such a term cannot occur, and run then skips the reading. The comparison catches characters
    // that encoding replaced, as the scan would otherwise look for the replacement instead.
    m_impossible = m_query.term.contains(u'\n') || m_query.term.contains(u'\r') ||
                   textcodec::decodeAnsi(m_needle) != m_query.term;
    if (!m_query.caseSensitive) {
        QByteArray lowered;
        lowerInto(m_needle.constData(), m_needle.size(), lowered);
        m_needle = lowered;
        m_asciiNeedle = isAscii(m_needle);
    }
}

LogSearchSummary LogScanner::run(Sink& sink, const std::atomic_bool& abort) {
    LogSearchSummary summary;
    if (!m_problem.isEmpty()) {
        summary.error = m_problem;
        return summary;
    }
    // A file of the day before may run past midnight into the range.
    const QDate listFrom = m_query.from.isValid() ? m_query.from.addDays(-1) : QDate();
    QList<LogFileInfo> files = logfiles::list(m_query.logDir, m_query.server, listFrom, m_query.to);
    // With from = 2024-05-02, the file of 05-01 stays only if it was last written on another day;
    // its lines of 05-01 are dropped later, in scanFile's report.
    files.removeIf([this](const LogFileInfo& file) {
        return m_query.from.isValid() && file.date < m_query.from &&
               !logfiles::mayCrossMidnight(file);
    });
    qint64 total = 0;
    for (const LogFileInfo& file : std::as_const(files)) {
        total += QFileInfo(file.path).size();
    }
    qint64 done = 0;
    sink.progress(0, total);
    for (const LogFileInfo& file : std::as_const(files)) {
        if (abort.load(std::memory_order_relaxed)) {
            summary.cancelled = true;
            break;
        }
        if (m_impossible) {
            done += QFileInfo(file.path).size();
            ++summary.files;
            continue;
        }
        if (!scanFile(file, sink, abort, summary, done, total)) {
            break;
        }
    }
    summary.bytes = done;
    // Done equal to total makes BatchingSink flush at once, and brings the progress to its end
    // even when files shrank, could not be read or the scan stopped early.
    sink.progress(total, total);
    return summary;
}

bool LogScanner::scanFile(const LogFileInfo& file, Sink& sink, const std::atomic_bool& abort,
                          LogSearchSummary& summary, qint64& done, qint64 total) {
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (summary.error.isEmpty()) {
            summary.error = QCoreApplication::translate("LogSearch", "Could not read %1: %2")
                                .arg(file.path, in.errorString());
        }
        return true;
    }
    ++summary.files;
    // A file still being written is read as it stood when the scan came to it, and only up to
    // its last complete line.
    qint64 remaining = in.size();
    const bool trackDay = logfiles::mayCrossMidnight(file);
    logfiles::DayTracker tracker(file.date);
    QByteArray buffer;
    qsizetype carried = 0;
    qint64 base = 0;  // file offset of buffer[0]

    while (remaining > 0) {
        if (abort.load(std::memory_order_relaxed)) {
            summary.cancelled = true;
            return false;
        }
        const qsizetype want = static_cast<qsizetype>(std::min<qint64>(remaining, kBlockSize));
        buffer.resize(carried + want);
        const qint64 got = in.read(buffer.data() + carried, want);
        if (got <= 0) {
            break;
        }
        remaining -= got;
        done += got;
        const qsizetype filled = carried + static_cast<qsizetype>(got);
        const char* data = buffer.constData();
        const void* lastNl = memrchr(data, '\n', static_cast<size_t>(filled));
        if (!lastNl) {
            // A line longer than a block: read on until it ends.
            carried = filled;
            continue;
        }
        const qsizetype regionSize = static_cast<const char*>(lastNl) - data + 1;

        qsizetype tracked = 0;  // lines before this have been fed to the day tracker
        // Feeds the tracker the lines without hits as well, since the day may change at a line
        // between two hits.
        const auto trackUpTo = [&](qsizetype upTo) {
            while (tracked < upTo) {
                tracker.advance(logfiles::lineTime(data + tracked, regionSize - tracked));
                tracked = lineEndAfter(data, regionSize, tracked) + 1;
            }
        };
        // Returns false when the limit is reached.
        const auto report = [&](qsizetype lineStart, qsizetype lineEnd) {
            qsizetype textEnd = lineEnd;
            if (textEnd > lineStart && data[textEnd - 1] == '\r') {
                --textEnd;
            }
            const char* line = data + lineStart;
            const QTime time = logfiles::lineTime(line, textEnd - lineStart);
            QDate date = file.date;
            if (trackDay) {
                // The order matters: first the lines before the hit, then the hit's own stamp,
                // then `tracked` moves past it so that it is not fed twice.
                trackUpTo(lineStart);
                date = tracker.advance(time);
                tracked = lineEnd + 1;
            }
            // A line outside the range is passed over without stopping, because later lines of the
            // file may lie on a day inside it.
            if ((m_query.from.isValid() && date < m_query.from) ||
                (m_query.to.isValid() && date > m_query.to)) {
                return true;
            }
            LogHit hit;
            hit.date = date;
            if (time.isValid()) {
                hit.time = time.toString(QStringLiteral("HH:mm:ss"));
            }
            hit.server = file.server;
            hit.line = textcodec::decodeAnsi(QByteArrayView(line, textEnd - lineStart));
            hit.path = file.path;
            hit.offset = base + lineStart;
            sink.hit(std::move(hit));
            // The hit that reaches the limit has already been sent; false then ends this file and,
            // through scanFile, the whole run.
            if (++summary.hits >= m_query.maxHits) {
                summary.limitReached = true;
                return false;
            }
            return true;
        };

        if (m_query.regularExpression) {
            // One character per byte, so positions in the text are positions in the block. A CR
            // before LF becomes a line break, so that "$" holds at the end of the line's text.
            m_decoded = textcodec::decodeAnsi(QByteArrayView(data, regionSize));
            QChar* chars = m_decoded.data();
            for (qsizetype i = 0; i + 1 < regionSize; ++i) {
                if (chars[i] == u'\r' && chars[i + 1] == u'\n') {
                    chars[i] = u'\n';
                }
            }
            qsizetype pos = 0;
            while (pos < regionSize) {
                // Decoded bytes are always valid UTF-16: checking the whole block at every call
                // would cost more than the search.
                const QRegularExpressionMatch match =
                    m_regex.match(m_decoded, pos, QRegularExpression::NormalMatch,
                                  QRegularExpression::DontCheckSubjectStringMatchOption);
                // A pattern such as "$" can also match emptily at the very end of the text, where
                // no line is left.
                if (!match.hasMatch() || match.capturedStart() >= regionSize) {
                    break;
                }
                const qsizetype at = match.capturedStart();
                const qsizetype lineStart = lineStartBefore(data, at);
                const qsizetype lineEnd = lineEndAfter(data, regionSize, at);
                // A match may have run across a line break; the line must match on its own.
                qsizetype textEnd = lineEnd;
                if (textEnd > lineStart && data[textEnd - 1] == '\r') {
                    --textEnd;
                }
                const QString alone = m_decoded.mid(lineStart, textEnd - lineStart);
                // For example, "abc\r\n" has become "abc\n\n", where "^$" matches between the two
                // breaks; against "abc" alone it fails, so the line is not reported.
                if (m_regex.match(alone).hasMatch() && !report(lineStart, lineEnd)) {
                    return false;
                }
                // Going on after the line gives one hit per line, however often it matches.
                pos = lineEnd + 1;
            }
        } else {
            const char* hay = data;
            if (!m_query.caseSensitive) {
                if (m_asciiNeedle) {
                    lowerAsciiInto(data, regionSize, m_lowered);
                } else {
                    lowerInto(data, regionSize, m_lowered);
                }
                // Folding keeps every byte at its place, so a position found in `hay` also holds
                // in `data`, from which report takes the text in its original case.
                hay = m_lowered.constData();
            }
            qsizetype pos = 0;
            while (pos < regionSize) {
                // The needle holds no line break, as run skips such terms, so a find cannot reach
                // across two lines.
                const char* found = findBytes(hay + pos, regionSize - pos, m_needle);
                if (!found) {
                    break;
                }
                const qsizetype at = found - hay;
                const qsizetype lineEnd = lineEndAfter(data, regionSize, at);
                if (!report(lineStartBefore(data, at), lineEnd)) {
                    return false;
                }
                pos = lineEnd + 1;
            }
        }
        // The lines after the last hit must be fed too, or the next block would begin with a stale
        // day.
        if (trackDay) {
            trackUpTo(regionSize);
        }

        // After a fill of 100 bytes with a 90-byte region, 10 bytes move to the front and base
        // grows by 90, so base + lineStart stays a true file offset.
        carried = filled - regionSize;
        if (carried > 0) {
            std::memmove(buffer.data(), buffer.constData() + regionSize,
                         static_cast<size_t>(carried));
        }
        base += regionSize;
        sink.progress(done, total);
    }
    return true;
}

// --- the lines around a hit ----------------------------------------------------------------

LogContext readLogContext(const QString& path, qint64 offset, int before, int after) {
    LogContext context;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly) || offset < 0 || offset >= in.size()) {
        return context;
    }
    // Enough for the lines before it unless they are very long; then fewer are shown. After
    // it, reading goes on until the lines asked for are complete.
    constexpr qint64 kReach = 256 * 1024;
    const qint64 start = std::max<qint64>(0, offset - kReach);
    if (!in.seek(start)) {
        return context;
    }
    QByteArray chunk = in.read(offset - start);
    const qsizetype hitAt = chunk.size();
    qsizetype ends = 0;
    // The hit's own line break counts too: with after = 2, reading stops once three breaks were
    // seen, or at the file's end.
    while (ends <= after && !in.atEnd()) {
        const QByteArray more = in.read(kReach);
        if (more.isEmpty()) {
            break;
        }
        ends += more.count('\n');
        chunk += more;
    }
    // The views point into chunk, so it must not change from here on.
    QList<QByteArrayView> lines;
    qsizetype pos = 0;
    if (start > 0) {
        // The first line is cut: begin after it.
        pos = lineEndAfter(chunk.constData(), chunk.size(), 0) + 1;
    }
    int hitLine = -1;
    while (pos < chunk.size()) {
        const qsizetype end = lineEndAfter(chunk.constData(), chunk.size(), pos);
        if (pos <= hitAt && hitAt <= end) {
            hitLine = static_cast<int>(lines.size());
        }
        qsizetype textEnd = end;
        if (textEnd > pos && chunk.at(textEnd - 1) == '\r') {
            --textEnd;
        }
        lines.append(QByteArrayView(chunk.constData() + pos, textEnd - pos));
        if (hitLine >= 0 && lines.size() - 1 - hitLine >= after) {
            break;
        }
        pos = end + 1;
    }
    if (hitLine < 0) {
        return context;
    }
    // With before = 2 and the hit at index 5, the lines start at 3 and hitIndex is 2; with the hit
    // at index 1 they start at 0 and hitIndex is 1.
    const int first = std::max(0, hitLine - before);
    for (int i = first; i < lines.size(); ++i) {
        context.lines.append(textcodec::decodeAnsi(lines.at(i)));
    }
    context.hitIndex = hitLine - first;
    return context;
}

// --- the worker ----------------------------------------------------------------------------

namespace {

// Collects hits into batches: one queued signal per batch keeps the window's thread free.
class BatchingSink final : public LogScanner::Sink {
public:
    BatchingSink(std::function<void(QList<LogHit>)> sendHits,
                 std::function<void(qint64, qint64)> sendProgress)
        : m_sendHits(std::move(sendHits)), m_sendProgress(std::move(sendProgress)) {
        m_clock.start();
    }
    void hit(LogHit&& hit) override {
        m_batch.append(std::move(hit));
        // The clock is looked at only when a hit or progress arrives, so hits that come seldom go
        // out with a later progress call instead.
        if (m_batch.size() >= kBatchSize || m_clock.elapsed() >= kBatchMs) {
            flush();
        }
    }
    void progress(qint64 doneBytes, qint64 totalBytes) override {
        m_done = doneBytes;
        m_total = totalBytes;
        if (m_clock.elapsed() >= kBatchMs || doneBytes == totalBytes) {
            flush();
        }
    }
    void flush() {
        if (!m_batch.isEmpty()) {
            m_sendHits(std::exchange(m_batch, {}));
        }
        m_sendProgress(m_done, m_total);
        m_clock.restart();
    }

private:
    static constexpr qsizetype kBatchSize = 1000;
    static constexpr qint64 kBatchMs = 25;
    std::function<void(QList<LogHit>)> m_sendHits;
    std::function<void(qint64, qint64)> m_sendProgress;
    QList<LogHit> m_batch;
    QElapsedTimer m_clock;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

}  // namespace

LogSearchWorker::LogSearchWorker(LogSearchQuery query, QObject* parent)
    : QThread(parent), m_query(std::move(query)) {
    qRegisterMetaType<QList<LogHit>>();
    qRegisterMetaType<LogSearchSummary>();
}

// Qt does not allow a QThread to be destroyed while it still runs, so this blocks until run has
// seen the abort flag and returned.
LogSearchWorker::~LogSearchWorker() {
    requestAbort();
    wait();
}

void LogSearchWorker::run() {
    LogScanner scanner(m_query);
    BatchingSink sink(
        [this](QList<LogHit> hits) {
            // Holds the scan back when the window falls behind, so that queued batches do not pile
            // up in memory. The abort check is needed because batches sent after a detach are no
            // longer taken, which would leave the worker waiting for ever.
            while (m_inFlight.load() >= kMaxBatchesInFlight && !m_abort.load()) {
                QThread::msleep(1);
            }
            ++m_inFlight;
            emit hitsFound(std::move(hits));
        },
        [this](qint64 done, qint64 total) { emit progressed(done, total); });
    LogSearchSummary summary = scanner.run(sink, m_abort);
    // The rest must go out before searchFinished, since takeFinished clears m_worker and takeHits
    // then lets nothing more through.
    sink.flush();
    emit searchFinished(summary);
}

// --- the window's side ---------------------------------------------------------------------

LogSearch::LogSearch(QObject* parent) : QObject(parent) {}

LogSearch::~LogSearch() {
    shutdown();
}

void LogSearch::start(const LogSearchQuery& query) {
    // The old worker is only told to stop, not waited for; it may still run for a while beside the
    // new one.
    if (LogSearchWorker* old = m_worker) {
        detach();
        old->requestAbort();
    }
    const quint64 generation = ++m_generation;
    auto* worker = new LogSearchWorker(query);
    connect(
        worker, &LogSearchWorker::hitsFound, this,
        [this, generation, sender = QPointer<LogSearchWorker>(worker)](const QList<LogHit>& hits) {
            // The batch is acknowledged before its generation is checked, so that stale batches
            // also count as taken. The worker may already have deleted itself, hence the QPointer.
            if (sender) {
                sender->batchTaken();
            }
            takeHits(generation, hits);
        });
    connect(
        worker, &LogSearchWorker::progressed, this,
        [this, generation](qint64 done, qint64 total) { takeProgress(generation, done, total); });
    connect(worker, &LogSearchWorker::searchFinished, this,
            [this, generation](LogSearchSummary summary) { takeFinished(generation, summary); });
    // This connection does not involve LogSearch, so detach leaves it in place and a dropped
    // worker still deletes itself.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_workers.removeAll(nullptr);
    m_workers.append(worker);
    worker->start(QThread::LowPriority);
}

void LogSearch::cancel() {
    if (LogSearchWorker* worker = m_worker) {
        detach();
        ++m_generation;
        worker->requestAbort();
        // The window gets its finished signal right away, as the worker's own summary will no
        // longer be passed on.
        LogSearchSummary summary;
        summary.cancelled = true;
        emit finished(summary);
    }
}

// Batches posted before a restart or a cancel are still in the queue when the new search
// starts; only the numbers tell them apart.
void LogSearch::takeHits(quint64 generation, const QList<LogHit>& hits) {
    if (generation == m_generation && m_worker) {
        emit hitsFound(hits);
    }
}

void LogSearch::takeProgress(quint64 generation, qint64 doneBytes, qint64 totalBytes) {
    if (generation == m_generation && m_worker) {
        emit progressed(doneBytes, totalBytes);
    }
}

void LogSearch::takeFinished(quint64 generation, const LogSearchSummary& summary) {
    if (generation != m_generation || !m_worker) {
        return;
    }
    // Cleared before the signal, so that a handler may call start at once without its new worker
    // being forgotten here.
    m_worker = nullptr;
    emit finished(summary);
}

void LogSearch::detach() {
    if (m_worker) {
        disconnect(m_worker, nullptr, this, nullptr);
    }
    m_worker = nullptr;
}

void LogSearch::shutdown(int waitMs) {
    // Detaching first silences the search: with m_worker empty, calls still in the queue are
    // dropped and no finished signal follows.
    detach();
    workerthreads::stopAll(m_workers, this, waitMs);
}
