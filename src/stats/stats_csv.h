// The figures of each Statistics chart as CSV (RFC 4180: comma-separated, CR LF, fields with a
// comma, quote or line break quoted), times as ISO 8601 local time with its offset.
#pragma once

#include <QString>

#include "stats/stats_types.h"

namespace statscsv {

// One field, quoted only when it must be.
QString field(const QString& value);
// A name or map from the game: a leading "=", "+", "-" or "@" gets an apostrophe in front, so a
// spreadsheet shows it as text and never runs it as a formula.
QString outsideText(const QString& value);
QString localTime(qint64 ms);

QString series(const StatsReport& report);
QString heat(const StatsReport& report);
QString maps(const StatsReport& report);
QString days(const StatsReport& report);
QString topPlayers(const StatsReport& report);

}  // namespace statscsv
