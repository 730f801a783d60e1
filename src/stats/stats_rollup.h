// How the servers' samples are rolled up and read back: the local minute, hour and day a sample
// counts in, how much time it stands for, the buckets of each chart's range, and the figures of
// a report made from the roll-up rows the database returns. No database here.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "stats/stats_types.h"

namespace statsrollup {

// The resolutions of the roll-up rows.
enum Resolution { Minute = 1, Hour = 2, Day = 3 };

// A sample stands for the time since the server's previous one, up to kMaxSpanS; after a longer
// silence (nobody watched) it stands for one poll, kFirstSpanS, and the rest is a gap.
inline constexpr qint64 kFirstSpanS = 30;
inline constexpr qint64 kMaxSpanS = 90;
// Another program's sample of the same server this close to one already counted is the same
// poll seen twice.
inline constexpr qint64 kSameSampleMs = 20000;
// A map seen again within this long after the server's previous sample still runs; after a
// longer silence, or another map in between, it is played again.
inline constexpr qint64 kSameRunMs = 600000;
// Raw samples (and the minute roll-ups the 24-hour chart reads) are kept this long by default;
// the hour and day roll-ups are kept for good.
inline constexpr int kKeepRawDays = 14;
// The most time played list is cut here.
inline constexpr int kTopPlayers = 20;

// Where a moment counts: starts (ms since the epoch) of its minute, local hour, local day and
// local month, and its local hour of the week ((weekday - 1) * 24 + hour, Monday 0:00 first).
struct Keys {
    qint64 minute = 0;
    qint64 hour = 0;
    qint64 day = 0;
    qint64 month = 0;
    int hourOfWeek = 0;
};
Keys keysOf(qint64 atMs);
qint64 localDayStart(qint64 atMs);
qint64 localMonthStart(qint64 atMs);

// The whole local months within [from, to): a year's heat map and players' totals read the
// month roll-ups for them and the finer rows only for the parts before `begin` and from `end`.
// begin >= end: no whole month (begin == end == to then).
struct Months {
    qint64 begin = 0;
    qint64 end = 0;
};
Months wholeMonths(qint64 from, qint64 to);

// The seconds a sample at `atMs` stands for; previousMs 0 when the server has none before it.
qint64 spanSeconds(qint64 previousMs, qint64 atMs);

// The chart's period ending at `now` and its empty buckets: 24 hours in 5 minutes, 7 days in
// hours, 30 days in 4 local hours, a year in local days. The roll-ups it reads, and from when.
struct Plan {
    qint64 from = 0;
    qint64 to = 0;
    Resolution series = Minute;
    Resolution maps = Hour;
    QList<StatsBucket> buckets;
};
Plan plan(StatsRange range, qint64 now);

// One roll-up row of one server.
struct Row {
    QString server;
    qint64 start = 0;
    qint64 watchedS = 0;
    qint64 playerS = 0;  // players × seconds
    int minimum = 0;
    int maximum = 0;
};
// The buckets filled from the rows. Each server's average is its players × seconds over its
// watched seconds; with several servers a bucket holds the sum of their averages, minima and
// maxima, and counts as watched as long as any of them was.
QList<StatsBucket> series(const QList<StatsBucket>& empty, const QList<Row>& rows);

// One server's players × seconds and watched seconds in one hour of the week.
struct HeatRow {
    QString server;
    int hourOfWeek = 0;
    qint64 playerS = 0;
    qint64 watchedS = 0;
};
// The 7 × 24 cells, Monday 0:00 first; with several servers the sum of their averages.
QList<StatsHeatCell> heat(const QList<HeatRow>& rows);

struct MapRow {
    QString map;
    qint64 seconds = 0;
    qint64 playerS = 0;
    int peak = 0;
    qint64 starts = 0;
};
// Longest share first. A map on when the period began counts as played once.
QList<StatsMapRow> maps(const QList<MapRow>& rows);

// Unique and new players of each local day from `from` to `to`, oldest first (keys: the days'
// starts).
QList<StatsPlayerDay> days(qint64 from, qint64 to, const QHash<qint64, int>& unique,
                           const QHash<qint64, int>& fresh);

}  // namespace statsrollup
