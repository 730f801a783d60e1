// The store's side of the servers' statistics: each sample into the file and its queue in one
// transaction (held with the answers while another program keeps the file busy), sent to the
// team database like the answers; the charts' figures from the team
// database while it answers, else from the file; what is past keeping thinned once an hour.
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QUuid>
#include <algorithm>
#include <cstring>

#include "history/history_store.h"
#include "stats/stats_rollup.h"

namespace {

constexpr qint64 kThinEveryMs = 3600000;
constexpr qint64 kDayMs = 86400000;

// The program's origin as the number each of its samples carries: another program's sample of
// the same poll is told apart by it.
qint64 originNumber(const QString& origin) {
    const QByteArray bytes = QUuid::fromString(origin).toRfc4122();
    qint64 number = 0;
    std::memcpy(&number, bytes.constData(), std::min<size_t>(sizeof number, size_t(bytes.size())));
    return number;
}

QByteArray packSample(const StatsSample& s, qint64 origin, const QStringList& players) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream << qint32(1) << s.server << s.at << qint32(s.axis) << qint32(s.allies)
           << qint32(s.spectators) << s.map << origin << players;
    return out;
}

bool unpackSample(const QByteArray& payload, StatsSample* s, qint64* origin, QStringList* players) {
    QDataStream stream(payload);
    qint32 version = 0;
    qint32 axis = 0;
    qint32 allies = 0;
    qint32 spectators = 0;
    stream >> version >> s->server >> s->at >> axis >> allies >> spectators >> s->map >> *origin >>
        *players;
    s->axis = axis;
    s->allies = allies;
    s->spectators = spectators;
    return version == 1 && stream.status() == QDataStream::Ok && !s->server.isEmpty();
}

}  // namespace

void HistoryStore::recordSample(const StatsSample& sample, const QStringList& players) {
    if (!m_ok && !m_openPending) {
        return;
    }
    // A sample that finds the file busy waits with the answers, in their order.
    if (!m_held.isEmpty() || m_openPending || !recordSampleNow(sample, players)) {
        if (m_ok || m_openPending) {
            HeldAnswer held;
            held.sample = sample;
            held.keys = players;
            m_held.append(held);
            holdWhileBusy();
        }
    }
}

bool HistoryStore::recordSampleNow(const StatsSample& sample, const QStringList& players) {
    const bool queued = teamEnabled();
    const qint64 origin = originNumber(m_origin);
    if (!writeLocal([&](QString* error) {
            bool counted = false;
            if (!m_local.recordStats(sample, origin, players, &counted)) {
                *error = m_local.lastError();
                return false;
            }
            return !queued ||
                   enqueue(OpKind::StatsSample, packSample(sample, origin, players), 0, error);
        })) {
        return false;
    }
    thinStats(sample.at);
    if (queued && !m_closing.load()) {
        flush();
    }
    return true;
}

bool HistoryStore::applyStatsOp(const QByteArray& payload) {
    StatsSample sample;
    qint64 origin = 0;
    QStringList players;
    bool counted = false;
    // A damaged entry is dropped: it cannot be sent, and it must not hold up the rest.
    return !unpackSample(payload, &sample, &origin, &players) ||
           m_remote.recordStats(sample, origin, players, &counted);
}

void HistoryStore::setStatsKeepDays(int days) {
    m_statsKeepDays = std::clamp(days, 1, 365);
    m_statsThinnedAt = 0;
    m_remoteThinnedAt = 0;
}

void HistoryStore::thinStats(qint64 now) {
    const qint64 before = now - m_statsKeepDays * kDayMs;
    if (m_ok && now - m_statsThinnedAt >= kThinEveryMs) {
        m_statsThinnedAt = now;
        writeLocal([&](QString* error) {
            if (!m_local.thinStats(before)) {
                *error = m_local.lastError();
                return false;
            }
            return true;
        });
    }
    // Every program of the team thins the team's copy; a second time finds nothing.
    if (m_teamUp && !m_teamReadOnly && !m_closing.load() &&
        now - m_remoteThinnedAt >= kThinEveryMs) {
        m_remoteThinnedAt = now;
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        if (!m_remote.thinStats(before)) {
            teamLost(m_remote.lastError());
        }
    }
}

void HistoryStore::stats(quint64 request, const QString& server, StatsRange range, qint64 now) {
    StatsReport report;
    if (!m_ok) {
        report.server = server;
        report.range = range;
        report.error = QCoreApplication::translate("HistoryStore", "The history is not available.");
        emit statsFinished(request, report);
        return;
    }
    if (m_teamUp && !m_closing.load()) {
        bool loaded = false;
        {
            const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
            loaded = m_remote.loadStats(server, range, now, &report);
        }
        if (loaded) {
            emit statsFinished(request, report);
            return;
        }
        teamLost(m_remote.lastError());
        report = {};
    }
    // The file's copy answers while the team database is away.
    if (!m_local.loadStats(server, range, now, &report)) {
        report = {};
        report.server = server;
        report.range = range;
        report.error = m_local.lastError();
    }
    emit statsFinished(request, report);
}
