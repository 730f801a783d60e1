// The figures of the servers' statistics as the storage answers them and the window and the
// terminal client show them. Times are ms since the epoch (UTC); days and hours are local time.
#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

// One player-list poll of one server.
struct StatsSample {
    QString server;  // the saved server's key ("host:port", lower case)
    qint64 at = 0;
    int axis = 0;
    int allies = 0;
    int spectators = 0;
    QString map;  // empty when not known yet
    int players() const { return axis + allies + spectators; }
};

enum class StatsRange { Day, Week, Month, Year };

// One bucket of the players-over-time chart. A bucket nobody watched has watchedSeconds 0 and
// is drawn as a gap, never as zero players.
struct StatsBucket {
    qint64 start = 0;
    qint64 seconds = 0;
    double average = 0;
    int minimum = 0;
    int maximum = 0;
    qint64 watchedSeconds = 0;
    bool isGap() const { return watchedSeconds <= 0; }
};

// The average player count in one hour of one weekday (1 Monday … 7 Sunday, hour 0…23).
struct StatsHeatCell {
    int weekday = 1;
    int hour = 0;
    double average = 0;
    qint64 watchedSeconds = 0;  // 0: never watched at that time
};

struct StatsMapRow {
    QString map;
    int timesPlayed = 0;
    double shareOfTime = 0;  // 0…1 of the watched time
    double averagePlayers = 0;
    int peakPlayers = 0;
    qint64 averageLengthS = 0;
};

struct StatsPlayerDay {
    QDate day;
    int unique = 0;
    int newPlayers = 0;  // first seen on that day (on any server of the selection)
    int returning = 0;   // unique - newPlayers
};

struct StatsTopPlayer {
    QString guid;
    QString name;  // the latest name, colour codes kept
    qint64 secondsPlayed = 0;
};

// Everything the window shows for one selection: one server (`server` its key) or all (empty).
struct StatsReport {
    QString server;
    StatsRange range = StatsRange::Day;
    qint64 from = 0;
    qint64 to = 0;
    QList<StatsBucket> series;
    QList<StatsHeatCell> heat;   // 7 × 24 cells, Monday 0:00 first
    QList<StatsMapRow> maps;     // longest share first
    QList<StatsPlayerDay> days;  // oldest first
    QList<StatsTopPlayer> top;   // most time first, at most 20
    QString error;               // not empty: the query failed, the figures are empty
};

Q_DECLARE_METATYPE(StatsReport)
