/*
 * Finds the daily log files on disk and reads them line by line, working out the day and time of
 * what they hold. servers and dateFromFileName turn folder and file names into servers and days,
 * and list joins them into one ordered set of files. lineTime reads a line's stamp, and a
 * DayTracker fed with those times in file order moves the day on past midnight. forEachLine hands
 * over raw lines and offsets without dating them, so the caller does that itself.
 */
#include "history/log_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace logfiles {

namespace {

// A connection may run across midnight, but the clock going back an hour (summer time ending)
// must not count as a new day.
constexpr int kNewDayJumpSeconds = 12 * 3600;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int twoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

}  // namespace

QStringList servers(const QString& logDir) {
    // QDir takes an empty path for the current directory, whose folders would then pass for
    // servers.
    if (logDir.isEmpty()) {
        return {};
    }
    QStringList names =
        QDir(logDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    return names;
}

QDate dateFromFileName(const QString& fileName) {
    // "yy-MM-dd.log"
    if (fileName.size() != 12 || !fileName.endsWith(QLatin1String(".log"))) {
        return {};
    }
    const QByteArray name = fileName.toLatin1();
    const char* p = name.constData();
    if (!isDigit(p[0]) || !isDigit(p[1]) || p[2] != '-' || !isDigit(p[3]) || !isDigit(p[4]) ||
        p[5] != '-' || !isDigit(p[6]) || !isDigit(p[7])) {
        return {};
    }
    // Two-digit years fall in 2000 to 2099. QDate gives an invalid date for an impossible day, so
    // "24-13-40.log" has the right form but is still skipped by list.
    return QDate(2000 + twoDigits(p), twoDigits(p + 3), twoDigits(p + 6));
}

QList<LogFileInfo> list(const QString& logDir, const QString& server, const QDate& from,
                        const QDate& to) {
    QList<LogFileInfo> files;
    const QStringList names = server.isEmpty() ? servers(logDir) : QStringList{server};
    for (const QString& name : names) {
        const QDir dir(QDir(logDir).filePath(name));
        const QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::Readable);
        for (const QFileInfo& entry : entries) {
            const QDate date = dateFromFileName(entry.fileName());
            if (!date.isValid() || (from.isValid() && date < from) || (to.isValid() && date > to)) {
                continue;
            }
            files.append({name, entry.filePath(), date});
        }
    }
    std::stable_sort(files.begin(), files.end(), [](const LogFileInfo& a, const LogFileInfo& b) {
        return a.date != b.date ? a.date < b.date : a.server < b.server;
    });
    return files;
}

QTime lineTime(const char* line, qsizetype size) {
    if (size < 10 || line[0] != '[' || line[3] != ':' || line[6] != ':' || line[9] != ']') {
        return {};
    }
    for (const int i : {1, 2, 4, 5, 7, 8}) {
        if (!isDigit(line[i])) {
            return {};
        }
    }
    return QTime(twoDigits(line + 1), twoDigits(line + 4), twoDigits(line + 7));
}

QTime lineTime(const QString& line) {
    if (line.size() < 10) {
        return {};
    }
    char head[10];
    for (int i = 0; i < 10; ++i) {
        const char16_t c = line.at(i).unicode();
        // Cutting a wider character to one byte could make a false digit: U+0130 would become
        // 0x30, '0'.
        head[i] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    return lineTime(head, 10);
}

qsizetype stampLength(const QString& line) {
    if (!lineTime(line).isValid()) {
        return 0;
    }
    if (line.size() == 10) {
        return 10;
    }
    // A stamp followed directly by other text, as in "[12:00:00]x", has a valid time but no prefix
    // to strip.
    return line.at(10) == u' ' ? 11 : 0;
}

QDate DayTracker::advance(const QTime& time) {
    if (!time.isValid()) {
        return m_date;
    }
    const int second = time.msecsSinceStartOfDay() / 1000;
    // From 23:59:50 (86390) to 00:00:05 (5) the time drops below 86390 - 43200 = 43190, so a day
    // is added. From 02:59:59 back to 02:00:00 it drops by only 3599 seconds and the day stays.
    if (m_lastSecond >= 0 && second < m_lastSecond - kNewDayJumpSeconds) {
        m_date = m_date.addDays(1);
    }
    m_lastSecond = second;
    return m_date;
}

bool mayCrossMidnight(const LogFileInfo& file) {
    return QFileInfo(file.path).lastModified().date() != file.date;
}

bool forEachLine(const QString& path,
                 const std::function<bool(QByteArrayView line, qint64 offset)>& line,
                 const std::atomic_bool& abort, QString* error) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QCoreApplication::translate("LogSearch", "Could not read %1: %2")
                         .arg(path, in.errorString());
        }
        return false;
    }
    constexpr qsizetype kBlock = 4 * 1024 * 1024;
    qint64 remaining = in.size();
    QByteArray buffer;
    qsizetype carried = 0;
    qint64 base = 0;
    while (remaining > 0 && !abort.load(std::memory_order_relaxed)) {
        const auto want = static_cast<qsizetype>(std::min<qint64>(remaining, kBlock));
        buffer.resize(carried + want);
        const qint64 got = in.read(buffer.data() + carried, want);
        if (got <= 0) {
            break;
        }
        remaining -= got;
        const qsizetype filled = carried + static_cast<qsizetype>(got);
        const char* data = buffer.constData();
        qsizetype pos = 0;
        while (pos < filled) {
            const void* nl = memchr(data + pos, '\n', static_cast<size_t>(filled - pos));
            if (!nl) {
                break;
            }
            const qsizetype end = static_cast<const char*>(nl) - data;
            qsizetype textEnd = end;
            if (textEnd > pos && data[textEnd - 1] == '\r') {
                --textEnd;
            }
            // The view points into the buffer, which the next block overwrites, so the callback
            // must copy what it wants to keep. Its false ends the reading without counting as a
            // failure.
            if (!line(QByteArrayView(data + pos, textEnd - pos), base + pos)) {
                return true;
            }
            pos = end + 1;
        }
        // The unfinished line moves to the front and the next block is read in behind it. Without
        // a line break in the block, pos is 0 and the buffer simply grows until the line ends.
        carried = filled - pos;
        if (carried > 0 && pos > 0) {
            std::memmove(buffer.data(), data + pos, static_cast<size_t>(carried));
        }
        base += pos;
    }
    return true;
}

}  // namespace logfiles
