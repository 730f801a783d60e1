// What was done to players, and which servers the team's programs are connected to, in the
// history's store.
#include <QDateTime>
#include <algorithm>

#include "history/history_store.h"
#include "history/queue_payload.h"

namespace {

// Another program's word on its servers counts this long: a few of its heartbeats, so one late
// answer does not make a connected administrator look away.
qint64 presenceFreshS(int heartbeatMs) {
    return std::max<qint64>(90, 3 * qint64(heartbeatMs) / 1000);
}

}  // namespace

void HistoryStore::addAction(const HistoryAction& action) {
    changeShared([&] { return m_local.storeAction(action); }, OpKind::ActionAdd,
                 queuepayload::pack(action));
}

bool HistoryStore::applyActionOp(const QByteArray& payload) {
    HistoryAction action;
    return !queuepayload::unpack(payload, action) || m_remote.storeAction(action);
}

void HistoryStore::setPresence(const QStringList& servers) {
    QStringList sorted = servers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted == m_presence) {
        return;
    }
    m_presence = sorted;
    publishPresence();
}

void HistoryStore::publishPresence() {
    if (!m_ok || !m_teamUp || m_closing.load()) {
        return;
    }
    QStringList others;
    bool done = false;
    {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        // A database that takes no writes still tells who else is there.
        done = m_remote.publishPresence(m_origin, m_teamReadOnly ? QStringList() : m_presence,
                                        presenceFreshS(m_limits.retryMs), &others);
    }
    if (!done) {
        teamLost(m_remote.lastError());
        return;
    }
    std::sort(others.begin(), others.end());
    if (others != m_othersPresent) {
        m_othersPresent = others;
        emit presenceChanged(others);
    }
}
