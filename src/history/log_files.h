// The daily console logs on disk: which files exist, their days, and the stamps of their lines.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <atomic>
#include <functional>

// One daily log file of one server.
struct LogFileInfo {
    QString server;  // the folder's name, "<host>@<port>"
    QString path;
    QDate date;  // the day of the connection that wrote it, from the file name
};

namespace logfiles {

// The servers that have logs: the folder names under `logDir`, sorted.
QStringList servers(const QString& logDir);
// The day a log file's name stands for ("24-05-01.log" is 2024-05-01); invalid otherwise.
QDate dateFromFileName(const QString& fileName);
// The daily logs of one server (or every server when `server` is empty) whose day lies in
// [from, to] (an invalid bound is open), by day, then server.
QList<LogFileInfo> list(const QString& logDir, const QString& server, const QDate& from,
                        const QDate& to);
// The time of a line that starts with the console's "[HH:mm:ss]" stamp; invalid otherwise.
QTime lineTime(const char* line, qsizetype size);
QTime lineTime(const QString& line);
// The length of the "[HH:mm:ss] " prefix of a stamped line, 0 otherwise.
qsizetype stampLength(const QString& line);

// A connection that lasts past midnight keeps writing the file of the day it started on, so a
// file's lines may run into the following days. This follows the day through the lines' stamps.
class DayTracker {
public:
    explicit DayTracker(const QDate& fileDate) : m_date(fileDate) {}
    // Feeds the stamp of the next line (an invalid time keeps the day); returns the line's day.
    QDate advance(const QTime& time);
    QDate date() const { return m_date; }

private:
    QDate m_date;
    int m_lastSecond = -1;
};

// Whether a file can hold lines of a later day than its name says: only when it was last
// written on another day.
bool mayCrossMidnight(const LogFileInfo& file);

// Calls `line` for every complete line of the file (without CR LF) with its offset, reading in
// large blocks; a last line still being written is left out. Stops when `line` returns false or
// `abort` is set. False with `error` set when the file cannot be read.
bool forEachLine(const QString& path,
                 const std::function<bool(QByteArrayView line, qint64 offset)>& line,
                 const std::atomic_bool& abort, QString* error = nullptr);

}  // namespace logfiles
