/*
 * Finds the daily log files in a date range and feeds one to a callback as blocks of whole lines
 * or as single lines. forEachLine is built on forEachBlock and splits what it hands over; stamp
 * then reads a line's time, and LogDay turns a run of such times into dates. LogDay carries state
 * from line to line, so a file's stamps must reach it in file order.
 */
#include "automation/daily_logs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

// A name such as "24-03-09.log" has 12 characters and gives 2024-03-09; other names give an
// invalid date, which list() skips.
QDate dateOfFile(const QString& fileName) {
    if (!fileName.endsWith(QLatin1String(".log"), Qt::CaseInsensitive) || fileName.size() != 12) {
        return {};
    }
    return QDate::fromString(QStringLiteral("20") + fileName.left(8), QStringLiteral("yyyy-MM-dd"));
}

// Gives -1 for a non-digit, which makes the QTime built in stamp() invalid. The caller ensures
// that at + 1 lies inside the text.
int digits2(QByteArrayView text, qsizetype at) {
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') {
        return -1;
    }
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

namespace dailylogs {

QList<DailyLog> list(const QString& logDir, const QString& server, const QDate& from,
                     const QDate& to) {
    QList<DailyLog> logs;
    const QDir root(logDir);
    const QStringList servers = server.isEmpty()
                                    ? root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
                                    : QStringList{server};
    for (const QString& folder : servers) {
        const QDir dir(root.filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            const QDate date = dateOfFile(name);
            if (!date.isValid() || (from.isValid() && date < from) || (to.isValid() && date > to)) {
                continue;
            }
            logs.append({folder, dir.filePath(name), date});
        }
    }
    std::sort(logs.begin(), logs.end(), [](const DailyLog& a, const DailyLog& b) {
        return a.date != b.date ? a.date < b.date : a.server < b.server;
    });
    return logs;
}

bool forEachBlock(const QString& path, const std::function<bool(QByteArrayView block)>& block,
                  const std::atomic_bool& abort, QString* error) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QCoreApplication::translate("Automation", "Could not read %1: %2")
                         .arg(QDir::toNativeSeparators(path), in.errorString());
        }
        return false;
    }
    QByteArray buffer;
    qsizetype kept = 0;
    while (!abort.load(std::memory_order_relaxed)) {
        // A line longer than one read leaves nothing whole, so the buffer grows by another read
        // until its line end arrives. Resizing may move the bytes, so a block's view holds only
        // during the callback.
        buffer.resize(kept + kReadSize);
        const qint64 got = in.read(buffer.data() + kept, kReadSize);
        if (got <= 0) {
            break;
        }
        const qsizetype filled = kept + qsizetype(got);
        const char* data = buffer.constData();
        // The block ends with its last line end; the rest waits for the next read.
        qsizetype whole = filled;
        while (whole > 0 && data[whole - 1] != '\n') {
            --whole;
        }
        if (whole > 0 && !block(QByteArrayView(data, whole))) {
            return true;
        }
        // After reading "abc\nde", filled is 6 and whole is 4, so the 2 bytes "de" move to the
        // front for the next read.
        kept = filled - whole;
        if (kept > 0 && whole > 0) {
            std::memmove(buffer.data(), data + whole, size_t(kept));
        }
    }
    return true;
}

bool forEachLine(const QString& path, const std::function<bool(QByteArrayView line)>& line,
                 const std::atomic_bool& abort, QString* error) {
    return forEachBlock(
        path,
        [&](QByteArrayView block) {
            const char* const data = block.data();
            qsizetype at = 0;
            while (at < block.size()) {
                // The search cannot come back null, because a block ends with '\n'.
                const qsizetype end = static_cast<const char*>(
                                          std::memchr(data + at, '\n', size_t(block.size() - at))) -
                                      data;
                const qsizetype textEnd = end > at && data[end - 1] == '\r' ? end - 1 : end;
                if (!line(QByteArrayView(data + at, textEnd - at))) {
                    return false;
                }
                at = end + 1;
            }
            return true;
        },
        abort, error);
}

QTime stamp(QByteArrayView line, qsizetype* length) {
    *length = 0;
    // The length test comes first, as the fixed positions up to 10 are read without further
    // checks.
    if (line.size() < 11 || line[0] != '[' || line[3] != ':' || line[6] != ':' || line[9] != ']' ||
        line[10] != ' ') {
        return {};
    }
    const QTime time(digits2(line, 1), digits2(line, 4), digits2(line, 7));
    if (time.isValid()) {
        *length = 11;
    }
    return time;
}

QDate LogDay::advance(const QTime& time) {
    if (!time.isValid()) {
        return m_date;
    }
    const int second = time.msecsSinceStartOfDay() / 1000;
    // From 23:59:50 to 00:00:05 is 86390 to 5, below 82790, so the day moves on. From 02:59:59
    // back to 02:00:00 is 10799 to 7200, not below 7199, so it stays.
    if (m_lastSecond >= 0 && second < m_lastSecond - 3600) {
        m_date = m_date.addDays(1);
    }
    m_lastSecond = second;
    return m_date;
}

}  // namespace dailylogs
