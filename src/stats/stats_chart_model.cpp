/*
 * Turns raw statistics into what the charts and the status line need: axis limits, time labels, a
 * complete weekday-by-hour grid and translated texts. The functions keep no state, so a widget can
 * call them again at each repaint and get the same answer for the same input, locale and time
 * zone. Moments are milliseconds since the epoch while durations are seconds, so a bucket's end is
 * its start plus its seconds times 1000. A series goes through the run and gap functions to be
 * drawn, and its highest maximum goes through the axis functions to be scaled. Labels and texts
 * are made in local time.
 */
#include "stats/stats_chart_model.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace statschart {

namespace {

// These are free functions with no class to give a translation context, so the texts here share
// the one named "Statistics". Changing that name would detach them from their translations.
QString tr(const char* text) {
    return QCoreApplication::translate("Statistics", text);
}

QDateTime local(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

constexpr qint64 kDayS = 24 * 3600;

}  // namespace

QString rangeName(StatsRange range) {
    switch (range) {
        case StatsRange::Day:
            return tr("Last 24 hours");
        case StatsRange::Week:
            return tr("Last 7 days");
        case StatsRange::Month:
            return tr("Last 30 days");
        case StatsRange::Year:
            return tr("Last year");
    }
    return {};
}

// Both ends of a run are inclusive. A gap leaves the last run's end behind, so the next watched
// bucket no longer follows it and opens a new run: with five buckets and a gap at index 2, the
// result is {0, 1} and {3, 4}. A series that is empty or all gaps gives no run.
QList<Run> watchedRuns(const QList<StatsBucket>& series) {
    QList<Run> runs;
    for (int i = 0; i < series.size(); ++i) {
        if (series[i].isGap()) {
            continue;
        }
        if (!runs.isEmpty() && runs.last().last == i - 1) {
            runs.last().last = i;
        } else {
            runs.append({i, i});
        }
    }
    return runs;
}

QList<int> gapIndexes(const QList<StatsBucket>& series) {
    QList<int> gaps;
    for (int i = 0; i < series.size(); ++i) {
        if (series[i].isGap()) {
            gaps.append(i);
        }
    }
    return gaps;
}

// Gives 0 for a series that is empty or all gaps; playerAxisTop turns that into 5, so the charts
// never divide by a zero axis.
int highestMaximum(const QList<StatsBucket>& series) {
    int highest = 0;
    for (const StatsBucket& bucket : series) {
        if (!bucket.isGap()) {
            highest = std::max(highest, bucket.maximum);
        }
    }
    return highest;
}

int playerAxisTop(int highest) {
    // 5, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 150, …: a fifth of each is a whole number of
    // players, and the highest value fills most of the height.
    static constexpr int kSteps[] = {10, 15, 20, 25, 30, 40, 50, 60, 80};
    if (highest <= 5) {
        return 5;
    }
    // Tries the steps at growing powers of ten and takes the first that reaches the value: 37
    // gives 40, 81 passes every step at scale 1 and gives 100, and 101 gives 150. The largest
    // candidate is 800,000,000, which still fits an int; a higher value becomes its own top.
    for (qint64 scale = 1; scale < 100000000; scale *= 10) {
        for (int step : kSteps) {
            if (step * scale >= highest) {
                return int(step * scale);
            }
        }
    }
    return highest;
}

QList<int> playerAxisMarks(int top) {
    QList<int> marks;
    // A top of 40 gives a step of 8 and the marks 0, 8, 16, 24, 32 and 40. The lower bound of 1
    // keeps the loop advancing when the top is under 5.
    const int step = std::max(1, top / 5);
    for (int value = 0; value <= top; value += step) {
        marks.append(value);
    }
    return marks;
}

QList<TimeMark> timeMarks(qint64 from, qint64 to, StatsRange range) {
    QList<TimeMark> marks;
    if (to <= from) {
        return marks;
    }
    const QLocale locale;
    const QDateTime start = local(from);
    QDate day = start.date();
    // Each boundary is made from its local date and hour, so a change of the clocks moves
    // nothing: the marks stay on the hours and midnights the user reads.
    const auto add = [&](const QDateTime& at, const QString& format) {
        const qint64 ms = at.toMSecsSinceEpoch();
        if (ms >= from && ms <= to) {
            marks.append({ms, locale.toString(at, format)});
        }
        return ms <= to;
    };
    switch (range) {
        case StatsRange::Day: {
            // Rounds down to a multiple of three hours: a period starting at 10:20 tries 09:00,
            // which is dropped, and gets its first mark at 12:00.
            int hour = (start.time().hour() / 3) * 3;
            while (add(QDateTime(day, QTime(hour, 0)), QStringLiteral("HH:mm"))) {
                hour += 3;
                // QTime has no hour 24, so after 21:00 the next mark is 00:00 of the following
                // day.
                if (hour >= 24) {
                    hour -= 24;
                    day = day.addDays(1);
                }
            }
            break;
        }
        case StatsRange::Week:
            while (add(QDateTime(day, QTime(0, 0)), QStringLiteral("ddd d"))) {
                day = day.addDays(1);
            }
            break;
        case StatsRange::Month:
            // The 1st, 6th, 11th, … of each month.
            for (QDateTime at(day, QTime(0, 0)); at.toMSecsSinceEpoch() <= to;
                 day = day.addDays(1), at = QDateTime(day, QTime(0, 0))) {
                // The 31st would match the remainder too, but it is left out because its label
                // would sit one day before that of the 1st.
                if (day.day() % 5 == 1 && day.day() < 31) {
                    add(at, QStringLiteral("d MMM"));
                }
            }
            break;
        case StatsRange::Year:
            day = QDate(day.year(), day.month(), 1);
            while (add(QDateTime(day, QTime(0, 0)),
                       day.month() == 1 ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM"))) {
                day = day.addMonths(1);
            }
            break;
    }
    return marks;
}

int heatIndex(int weekday, int hour) {
    return (weekday - 1) * 24 + hour;
}

HeatGrid heatGrid(const QList<StatsHeatCell>& cells) {
    // Each cell first gets its own weekday and hour, so those the report lacks can still be placed
    // and named when drawn. Where the report repeats a cell, the later one wins.
    HeatGrid grid;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (int hour = 0; hour < 24; ++hour) {
            StatsHeatCell& cell = grid[size_t(heatIndex(weekday, hour))];
            cell.weekday = weekday;
            cell.hour = hour;
        }
    }
    // A cell out of the grid's bounds is dropped rather than written past it.
    for (const StatsHeatCell& cell : cells) {
        if (cell.weekday >= 1 && cell.weekday <= 7 && cell.hour >= 0 && cell.hour < 24) {
            grid[size_t(heatIndex(cell.weekday, cell.hour))] = cell;
        }
    }
    return grid;
}

double heatMaximum(const HeatGrid& grid) {
    double highest = 0;
    for (const StatsHeatCell& cell : grid) {
        if (cell.watchedSeconds > 0) {
            highest = std::max(highest, cell.average);
        }
    }
    return highest;
}

QString playersText(double average) {
    return QLocale().toString(average, 'f', 1);
}

QString bucketText(const StatsBucket& bucket) {
    const QLocale locale;
    const QDateTime start = local(bucket.start);
    const QDateTime end = local(bucket.start + bucket.seconds * 1000);
    QString when;
    // A bucket of a day or more is named by its starting date alone; a shorter one also shows its
    // hours, such as 14:00–15:00 for 3600 seconds from 14:00.
    if (bucket.seconds >= kDayS) {
        when = locale.toString(start, QStringLiteral("ddd d MMM yyyy"));
    } else {
        when = locale.toString(start, QStringLiteral("ddd d MMM yyyy HH:mm")) + u'–' +
               locale.toString(end, QStringLiteral("HH:mm"));
    }
    if (bucket.isGap()) {
        return tr("%1: not watched").arg(when);
    }
    return tr("%1: average %2, minimum %3, maximum %4")
        .arg(when, playersText(bucket.average), locale.toString(bucket.minimum),
             locale.toString(bucket.maximum));
}

QString heatCellText(const StatsHeatCell& cell) {
    const QLocale locale;
    // The last hour's end is written out as 24:00, because QTime(24, 0) is invalid and would
    // format as an empty text.
    const QString when =
        tr("%1 %2–%3")
            .arg(locale.dayName(cell.weekday, QLocale::LongFormat),
                 QTime(cell.hour, 0).toString(QStringLiteral("HH:mm")),
                 cell.hour == 23 ? QStringLiteral("24:00")
                                 : QTime(cell.hour + 1, 0).toString(QStringLiteral("HH:mm")));
    if (cell.watchedSeconds <= 0) {
        return tr("%1: never watched").arg(when);
    }
    return tr("%1: average %2 players").arg(when, playersText(cell.average));
}

QString dayText(const StatsPlayerDay& day) {
    const QLocale locale;
    return tr("%1: %2 unique players, %3 new, %4 returning")
        .arg(locale.toString(day.day, QStringLiteral("ddd d MMM yyyy")),
             locale.toString(day.unique), locale.toString(day.newPlayers),
             locale.toString(day.returning));
}

// Rounds down to whole units: 59 stays seconds, 3599 becomes 59 min, and 3900 is 65 minutes, shown
// as "1 h 05 min" with the minutes padded to two digits.
QString durationText(qint64 seconds) {
    if (seconds < 60) {
        return tr("%1 s").arg(seconds);
    }
    const qint64 minutes = seconds / 60;
    if (minutes < 60) {
        return tr("%1 min").arg(minutes);
    }
    return tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool isEmpty(const StatsReport& report) {
    // A period nobody watched comes as buckets that are all gaps and days without players.
    const bool watched = std::any_of(report.series.cbegin(), report.series.cend(),
                                     [](const StatsBucket& b) { return !b.isGap(); });
    const bool heat = std::any_of(report.heat.cbegin(), report.heat.cend(),
                                  [](const StatsHeatCell& c) { return c.watchedSeconds > 0; });
    const bool players = std::any_of(report.days.cbegin(), report.days.cend(),
                                     [](const StatsPlayerDay& d) { return d.unique > 0; });
    return !watched && !heat && !players && report.maps.isEmpty() && report.top.isEmpty();
}

QString statusText(bool loading, const StatsReport& report) {
    // The order of the checks sets what wins: loading hides an earlier error, and an error hides
    // the fact that the report is empty.
    if (loading) {
        return tr("Loading…");
    }
    if (!report.error.isEmpty()) {
        return report.error;
    }
    if (isEmpty(report)) {
        return tr("No samples yet");
    }
    const QLocale locale;
    const QString format = QStringLiteral("d MMM yyyy HH:mm");
    return tr("%1: %2 – %3")
        .arg(rangeName(report.range), locale.toString(local(report.from), format),
             locale.toString(local(report.to), format));
}

}  // namespace statschart
