/*
 * Places samples in time and turns roll-up rows into report figures, with plain functions that
 * keep no state. keysOf() and spanSeconds() tell where a sample counts and for how long; plan()
 * lays out a range's empty buckets, which series() then fills. Averages are weighted by time:
 * player seconds over watched seconds, worked out per server before servers are added together.
 * Periods include `from` and exclude `to`. Hours, days and months follow the local clock, so their
 * lengths can vary when the clocks change.
 */
#include "stats/stats_rollup.h"

#include <QDateTime>
#include <QMap>
#include <algorithm>

namespace statsrollup {

namespace {

constexpr qint64 kMinuteMs = 60000;
constexpr qint64 kHourMs = 3600000;

QDateTime local(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

// The start of the local hour: in a zone whose offset is not whole hours the hour is local too.
qint64 localHourStart(qint64 atMs) {
    const QDateTime t = local(atMs);
    // At 10:47:12 this is 2,832,000 ms. Taking it off the moment itself, instead of rebuilding the
    // time from date and hour, keeps the two passes of a repeated hour apart.
    const qint64 intoHour = (t.time().minute() * 60 + t.time().second()) * 1000LL + t.time().msec();
    return atMs - intoHour;
}

// Consecutive buckets from `from` up to `to`, each to the next boundary `next` gives.
template <typename Next>
QList<StatsBucket> bucketsFrom(qint64 from, qint64 to, Next next) {
    QList<StatsBucket> out;
    for (qint64 start = from; start < to;) {
        // At least 1 ms of progress, so the loop ends even if `next` returns its own argument. The
        // last bucket is not cut at `to`; callers pass a `to` that is itself a boundary.
        const qint64 end = std::max(next(start), start + 1);
        out.append(StatsBucket{start, (end - start) / 1000, 0, 0, 0, 0});
        start = end;
    }
    return out;
}

}  // namespace

qint64 localDayStart(qint64 atMs) {
    // Built from the calendar date, since a day may have 23 or 25 hours.
    return QDateTime(local(atMs).date(), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

qint64 localMonthStart(qint64 atMs) {
    const QDate d = local(atMs).date();
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

Months wholeMonths(qint64 from, qint64 to) {
    qint64 begin = localMonthStart(from);
    // A `from` exactly on a month's start keeps that month; otherwise counting begins with the
    // next one. 15 January to 10 April gives 1 February to 1 April.
    if (begin < from) {
        const QDate d = local(begin).date().addMonths(1);
        begin = QDateTime(d, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
    }
    const qint64 end = to > from ? localMonthStart(to) : to;
    // Within a single month the bounds cross: 10 to 20 March gives begin 1 April and end 1 March.
    // Returning {to, to} lets the part before `begin` cover the whole period.
    if (begin >= end) {
        return {to, to};
    }
    return {begin, end};
}

Keys keysOf(qint64 atMs) {
    const QDateTime t = local(atMs);
    Keys keys;
    // The second modulo rounds down before 1970 too: -1 gives a remainder of 59999 and so the
    // minute starting at -60000.
    keys.minute = atMs - ((atMs % kMinuteMs) + kMinuteMs) % kMinuteMs;
    keys.hour = localHourStart(atMs);
    keys.day = localDayStart(atMs);
    keys.month = localMonthStart(atMs);
    // Wednesday 13:20 gives (3 - 1) * 24 + 13 = 61; heat() undoes this with / 24 and % 24.
    keys.hourOfWeek = (t.date().dayOfWeek() - 1) * 24 + t.time().hour();
    return keys;
}

qint64 spanSeconds(qint64 previousMs, qint64 atMs) {
    if (previousMs <= 0 || atMs <= previousMs) {
        return kFirstSpanS;
    }
    // Rounded to the nearest second: 90,499 ms counts as 90, while 90,500 ms becomes 91 and falls
    // back to kFirstSpanS. A gap under half a second still counts as 1.
    const qint64 since = (atMs - previousMs + 500) / 1000;
    return since > kMaxSpanS ? kFirstSpanS : std::max<qint64>(since, 1);
}

Plan plan(StatsRange range, qint64 now) {
    Plan p;
    p.to = now;
    switch (range) {
        case StatsRange::Day: {
            constexpr qint64 step = 5 * kMinuteMs;
            // The next 5-minute mark strictly after now: 12:03 gives 12:05 and 12:05 gives 12:10,
            // so now lies inside the last of the 288 buckets.
            p.to = (now / step + 1) * step;
            p.from = p.to - 24 * kHourMs;
            p.series = Minute;
            p.maps = Hour;
            p.buckets = bucketsFrom(p.from, p.to, [](qint64 s) { return s + step; });
            break;
        }
        case StatsRange::Week:
            p.to = localHourStart(now) + kHourMs;
            // Aligned again after going back, because the zone's offset may have changed by a part
            // of an hour during the week.
            p.from = localHourStart(p.to - 7 * 24 * kHourMs);
            p.series = Hour;
            p.maps = Hour;
            p.buckets =
                bucketsFrom(p.from, p.to, [](qint64 s) { return localHourStart(s) + kHourMs; });
            break;
        case StatsRange::Month: {
            // Local 0:00, 4:00, 8:00 …: across a change of the clocks a bucket is an hour
            // shorter or longer.
            const auto next = [](qint64 s) {
                const QDateTime t = local(s);
                // 13:00 gives 16; 22:00 gives 24, which QTime cannot hold, so that case moves to
                // midnight of the next day.
                const int hour = (t.time().hour() / 4 + 1) * 4;
                const QDateTime end = hour >= 24 ? QDateTime(t.date().addDays(1), QTime(0, 0))
                                                 : QDateTime(t.date(), QTime(hour, 0));
                return end.toMSecsSinceEpoch();
            };
            const QDateTime n = local(now);
            // Down to the running 4-hour step, then on to its end: 14:20 gives 12:00, then 16:00.
            p.to = QDateTime(n.date(), QTime(n.time().hour() / 4 * 4, 0)).toMSecsSinceEpoch();
            p.to = next(p.to);
            // Going back to midnight makes the first bucket a full step and the period up to a day
            // longer: an end at 16:00 on 31 May starts it at 0:00 on 1 May.
            p.from = localDayStart(
                QDateTime::fromMSecsSinceEpoch(p.to).addDays(-30).toMSecsSinceEpoch());
            p.series = Hour;
            p.maps = Hour;
            p.buckets = bucketsFrom(p.from, p.to, next);
            break;
        }
        case StatsRange::Year: {
            const QDate today = local(now).date();
            p.to = QDateTime(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
            // Today and the 364 days before it make 365 buckets.
            p.from = QDateTime(today.addDays(-364), QTime(0, 0)).toMSecsSinceEpoch();
            p.series = Day;
            p.maps = Day;
            p.buckets = bucketsFrom(p.from, p.to, [](qint64 s) {
                return QDateTime(local(s).date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
            });
            break;
        }
    }
    return p;
}

QList<StatsBucket> series(const QList<StatsBucket>& empty, const QList<Row>& rows) {
    struct Sum {
        qint64 watchedS = 0;
        qint64 playerS = 0;
        int minimum = 0;
        int maximum = 0;
    };
    // Per bucket, per server: rows of finer resolution add up into their bucket.
    QList<QHash<QString, Sum>> sums(empty.size());
    for (const Row& row : rows) {
        // Finds the first bucket starting after the row, so the one before it is the candidate;
        // `empty` must be sorted by start. With starts 0 and 300000, a row at 60000 goes to the
        // first.
        const auto it =
            std::upper_bound(empty.cbegin(), empty.cend(), row.start,
                             [](qint64 at, const StatsBucket& b) { return at < b.start; });
        // The first test drops rows older than all buckets. The second means that each stored Sum
        // has watched time, which the division below relies on.
        if (it == empty.cbegin() || row.watchedS <= 0) {
            continue;
        }
        const qsizetype index = std::distance(empty.cbegin(), it) - 1;
        const StatsBucket& b = empty.at(index);
        if (row.start >= b.start + b.seconds * 1000) {
            continue;
        }
        Sum& s = sums[index][row.server];
        // Zero watched time marks the first row, whose minimum is taken as it is; the initial 0
        // would otherwise win. watchedS must therefore be raised after these two lines.
        s.minimum = s.watchedS > 0 ? std::min(s.minimum, row.minimum) : row.minimum;
        s.maximum = s.watchedS > 0 ? std::max(s.maximum, row.maximum) : row.maximum;
        s.watchedS += row.watchedS;
        s.playerS += row.playerS;
    }
    QList<StatsBucket> out = empty;
    for (qsizetype i = 0; i < out.size(); ++i) {
        StatsBucket& b = out[i];
        for (const Sum& s : std::as_const(sums[i])) {
            // 600 player seconds over 300 watched and 1500 over 300 give 2 + 5 = 7 players, with
            // 300 seconds watched, not 600.
            b.average += double(s.playerS) / double(s.watchedS);
            b.minimum += s.minimum;
            b.maximum += s.maximum;
            b.watchedSeconds = std::max(b.watchedSeconds, s.watchedS);
        }
    }
    return out;
}

QList<StatsHeatCell> heat(const QList<HeatRow>& rows) {
    struct Sum {
        qint64 playerS = 0;
        qint64 watchedS = 0;
    };
    QHash<QString, Sum> cells[7 * 24];
    for (const HeatRow& row : rows) {
        // Keeps the index inside the array and the divisor below above zero.
        if (row.hourOfWeek < 0 || row.hourOfWeek >= 7 * 24 || row.watchedS <= 0) {
            continue;
        }
        Sum& s = cells[row.hourOfWeek][row.server];
        s.playerS += row.playerS;
        s.watchedS += row.watchedS;
    }
    QList<StatsHeatCell> out;
    out.reserve(7 * 24);
    for (int i = 0; i < 7 * 24; ++i) {
        StatsHeatCell cell;
        cell.weekday = i / 24 + 1;
        cell.hour = i % 24;
        for (const Sum& s : std::as_const(cells[i])) {
            cell.average += double(s.playerS) / double(s.watchedS);
            cell.watchedSeconds = std::max(cell.watchedSeconds, s.watchedS);
        }
        out.append(cell);
    }
    return out;
}

QList<StatsMapRow> maps(const QList<MapRow>& rows) {
    // QMap runs in order of map name, and the stable sort below keeps that order for equal shares.
    QMap<QString, MapRow> byMap;
    qint64 total = 0;
    for (const MapRow& row : rows) {
        if (row.map.isEmpty() || row.seconds <= 0) {
            continue;
        }
        MapRow& m = byMap[row.map];
        m.map = row.map;
        m.seconds += row.seconds;
        m.playerS += row.playerS;
        m.peak = std::max(m.peak, row.peak);
        m.starts += row.starts;
        total += row.seconds;
    }
    QList<StatsMapRow> out;
    for (const MapRow& m : std::as_const(byMap)) {
        StatsMapRow r;
        r.map = m.map;
        // At least 1, which also keeps the average length from dividing by zero: 3000 seconds with
        // 2 starts give 1500, with none 3000.
        r.timesPlayed = int(std::max<qint64>(m.starts, 1));
        r.shareOfTime = double(m.seconds) / double(total);
        r.averagePlayers = double(m.playerS) / double(m.seconds);
        r.peakPlayers = m.peak;
        r.averageLengthS = m.seconds / r.timesPlayed;
        out.append(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const StatsMapRow& a, const StatsMapRow& b) {
        return a.shareOfTime > b.shareOfTime;
    });
    return out;
}

QList<StatsPlayerDay> days(qint64 from, qint64 to, const QHash<qint64, int>& unique,
                           const QHash<qint64, int>& fresh) {
    QList<StatsPlayerDay> out;
    // `to` is exclusive, so to - 1 is taken: a period ending at midnight does not add the day that
    // begins then.
    for (QDate d = local(from).date(); from < to && d <= local(to - 1).date(); d = d.addDays(1)) {
        // Must match localDayStart() to the millisecond, as it is the lookup key. A day missing
        // from the hashes is still listed, with zeros.
        const qint64 key = QDateTime(d, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
        StatsPlayerDay day;
        day.day = d;
        day.unique = unique.value(key);
        // Capped so that returning players cannot drop below zero: 5 unique and 7 new become 5 new
        // and 0 returning.
        day.newPlayers = std::min(fresh.value(key), day.unique);
        day.returning = day.unique - day.newPlayers;
        out.append(day);
    }
    return out;
}

}  // namespace statsrollup
