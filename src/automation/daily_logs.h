// Reading the daily console logs (Logs/<host>@<port>/yy-MM-dd.log) back as timed lines, for
// trying rules on them.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <atomic>
#include <functional>

struct DailyLog {
    QString server;  // the folder's name, "<host>@<port>"
    QString path;
    QDate date;  // the day its connection started on
};

namespace dailylogs {

// The logs of `server` (every server's when empty) whose day lies in [from, to]; an invalid
// bound is open. Ordered by day, then server.
QList<DailyLog> list(const QString& logDir, const QString& server, const QDate& from,
                     const QDate& to);

// The bytes forEachBlock reads at a time; a line across two reads comes whole in the second block.
constexpr qsizetype kReadSize = 4 * 1024 * 1024;

// The file in blocks of whole lines, each line with its line end: a block ends with '\n', a
// last line still being written is left out. Stops when `block` returns false or `abort` is
// set; false with `error` when unreadable.
bool forEachBlock(const QString& path, const std::function<bool(QByteArrayView block)>& block,
                  const std::atomic_bool& abort, QString* error = nullptr);

// Every complete line of the file without its CR LF; a last line still being written is left
// out. Stops when `line` returns false or `abort` is set; false with `error` when unreadable.
bool forEachLine(const QString& path, const std::function<bool(QByteArrayView line)>& line,
                 const std::atomic_bool& abort, QString* error = nullptr);

// The time of a line's "[HH:mm:ss] " stamp and the stamp's length; an invalid time and 0
// without one.
QTime stamp(QByteArrayView line, qsizetype* length);

// A connection that outlasts midnight goes on writing the file of the day it began: the day
// moves on when the stamps run backwards by more than the hour a clock change gives back.
class LogDay {
public:
    explicit LogDay(const QDate& fileDate) : m_date(fileDate) {}
    QDate advance(const QTime& time);

private:
    QDate m_date;
    int m_lastSecond = -1;
};

}  // namespace dailylogs
