// What the Statistics window's charts draw and say, worked out apart from the widgets: the runs
// of watched buckets, the axes, the heat grid and the texts of a bucket, a cell or a day.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "stats/stats_types.h"

namespace statschart {

// "Last 24 hours", "Last 7 days", …
QString rangeName(StatsRange range);

// A run of consecutive watched buckets, drawn as one piece; the buckets between runs are gaps.
struct Run {
    int first = 0;
    int last = 0;
};
QList<Run> watchedRuns(const QList<StatsBucket>& series);
QList<int> gapIndexes(const QList<StatsBucket>& series);

// The top of the player axis, a round number at or above every bucket's maximum (at least 5),
// and the values to mark on it, from 0.
int playerAxisTop(int highest);
QList<int> playerAxisMarks(int top);
int highestMaximum(const QList<StatsBucket>& series);

// A labelled moment on the time axis, at a local-time boundary that suits the range: hours for
// a day, midnights for a week, every few days for a month, month starts for a year.
struct TimeMark {
    qint64 at = 0;
    QString label;
};
QList<TimeMark> timeMarks(qint64 from, qint64 to, StatsRange range);

// The hour-by-weekday grid: index (weekday - 1) * 24 + hour; cells the report lacks are never
// watched.
using HeatGrid = std::array<StatsHeatCell, 7 * 24>;
HeatGrid heatGrid(const QList<StatsHeatCell>& cells);
int heatIndex(int weekday, int hour);
double heatMaximum(const HeatGrid& grid);

// The exact values, as the tooltips and the value line show them (local time).
QString bucketText(const StatsBucket& bucket);
QString heatCellText(const StatsHeatCell& cell);
QString dayText(const StatsPlayerDay& day);
QString durationText(qint64 seconds);
QString playersText(double average);

// True when the report holds nothing to show: no watched bucket or hour, no map, no player.
bool isEmpty(const StatsReport& report);
// The status line: "Loading…" while asked, the error, "No samples yet", or the period shown.
QString statusText(bool loading, const StatsReport& report);

}  // namespace statschart
