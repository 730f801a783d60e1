// The terminal client's --stats: the servers' statistics from the history (the file, and the
// team database when one is set, as the window program reads them) as text tables or JSON.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "settings/records.h"
#include "stats/stats_types.h"

class Settings;

namespace clistats {

// 1 day: the last 24 hours; up to 7: a week; up to 30: a month; more: a year.
StatsRange rangeForDays(int days);
// A saved server's name or HOST:PORT as the history names it; empty for all servers; nothing
// (with *error) for a name that is not saved.
std::optional<QString> serverKey(const QString& nameOrHostPort, const ServerList& servers,
                                 QString* error);

// The figures as the tables print them: the series summary, the heat map, the maps, the
// players per day and the most time played. Received names are made safe for a terminal.
QString text(const StatsReport& report);
// One JSON object with every figure.
QByteArray json(const StatsReport& report);

// Opens the history the window program uses, waits for the team database (at most
// `timeoutS`) when one is set, and asks. Nothing with *error when the history fails.
std::optional<StatsReport> load(const QString& historyPath, const Settings& settings,
                                const QString& server, StatsRange range, int timeoutS,
                                QString* error);

}  // namespace clistats
