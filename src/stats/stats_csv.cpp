/*
 * Turns a StatsReport into CSV texts, one function for each kind of figure. Each writes a header
 * through row() and then adds a line per entry, so header and entries must keep the same column
 * order. row() sends its values through field(), which leaves quoting to one place; callers pass
 * raw text and must not quote it themselves. Map names, player names and guids go through
 * outsideText() first.
 */
#include "stats/stats_csv.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <initializer_list>

#include "stats/stats_chart_model.h"
#include "text/color_codes.h"

namespace statscsv {

namespace {

const QString kEnd = QStringLiteral("\r\n");

// An empty QString still takes its place between two commas, so callers pass {} for a value they
// lack and later columns stay put.
QString row(std::initializer_list<QString> fields) {
    QStringList out;
    for (const QString& value : fields) {
        out << field(value);
    }
    return out.join(QLatin1Char(',')) + kEnd;
}

// Numbers in the one form every spreadsheet reads, whatever the desktop's language.
QString number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString number(qint64 value) {
    return QString::number(value);
}

}  // namespace

QString field(const QString& value) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : value) {
        if (special.contains(c)) {
            quote = true;
            break;
        }
    }
    if (!quote) {
        return value;
    }
    QString out = value;
    // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
    // too: 5" gun becomes "5"" gun".
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString outsideText(const QString& value) {
    // front() needs a non-empty string, hence the order of the tests. Only the first character
    // decides: -x- becomes '-x-.
    if (!value.isEmpty() && QStringLiteral("=+-@").contains(value.front())) {
        return QLatin1Char('\'') + value;
    }
    return value;
}

QString localTime(qint64 ms) {
    // With its offset: the hour the clocks go back is written twice, told apart by it.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    // Qt::ISODate writes no offset for a plain local time, so the value is first converted to a
    // fixed-offset one.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QString series(const StatsReport& report) {
    QString out = row({QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("average"),
                       QStringLiteral("minimum"), QStringLiteral("maximum"),
                       QStringLiteral("watched_seconds")});
    for (const StatsBucket& b : report.series) {
        const QString start = localTime(b.start);
        // The end is exclusive; bucket lengths are in seconds, starts in milliseconds.
        const QString end = localTime(b.start + b.seconds * 1000);
        if (b.isGap()) {
            // Nobody watched: no figures rather than zero players.
            out += row({start, end, {}, {}, {}, number(qint64(0))});
        } else {
            out += row({start, end, number(b.average, 2), number(qint64(b.minimum)),
                        number(qint64(b.maximum)), number(b.watchedSeconds)});
        }
    }
    return out;
}

QString heat(const StatsReport& report) {
    // Weekday names stay English like the headers, whatever the desktop's language.
    const QLocale english(QLocale::English);
    QString out = row({QStringLiteral("weekday"), QStringLiteral("hour"), QStringLiteral("average"),
                       QStringLiteral("watched_seconds")});
    for (const StatsHeatCell& cell : statschart::heatGrid(report.heat)) {
        out += row({english.dayName(cell.weekday), number(qint64(cell.hour)),
                    cell.watchedSeconds > 0 ? number(cell.average, 2) : QString(),
                    number(cell.watchedSeconds)});
    }
    return out;
}

QString maps(const StatsReport& report) {
    QString out = row({QStringLiteral("map"), QStringLiteral("times_played"),
                       QStringLiteral("share_of_time"), QStringLiteral("average_players"),
                       QStringLiteral("peak_players"), QStringLiteral("average_length_seconds")});
    for (const StatsMapRow& map : report.maps) {
        // The share is a fraction, not a percentage: a quarter of the time is written as 0.2500.
        out += row({outsideText(map.map), number(qint64(map.timesPlayed)),
                    number(map.shareOfTime, 4), number(map.averagePlayers, 2),
                    number(qint64(map.peakPlayers)), number(map.averageLengthS)});
    }
    return out;
}

QString days(const StatsReport& report) {
    QString out = row({QStringLiteral("day"), QStringLiteral("unique_players"),
                       QStringLiteral("new_players"), QStringLiteral("returning_players")});
    for (const StatsPlayerDay& day : report.days) {
        out += row({day.day.toString(Qt::ISODate), number(qint64(day.unique)),
                    number(qint64(day.newPlayers)), number(qint64(day.returning))});
    }
    return out;
}

QString topPlayers(const StatsReport& report) {
    QString out = row({QStringLiteral("rank"), QStringLiteral("guid"), QStringLiteral("name"),
                       QStringLiteral("seconds_played")});
    // The rank is just the position in report.top, so the list must arrive sorted; equal times
    // still get successive ranks.
    qint64 rank = 0;
    for (const StatsTopPlayer& player : report.top) {
        // Colour codes go first: stripping them later could bring a leading "=" to the front after
        // outsideText() had looked.
        out += row({number(++rank), outsideText(player.guid),
                    outsideText(StripColorCodes(player.name)), number(player.secondsPlayed)});
    }
    return out;
}

}  // namespace statscsv
