/*
 * Keeps the program's own thread off the history file: each call is packed into a job and queued
 * to a store object living on a worker thread, and the store's signals come back as events on this
 * object's thread. open() has to come first, since jobs posted before it are dropped. Requests
 * that expect an answer return a number that the answering signal carries again. Bans, reports,
 * the team's presence and player aliases are cached here from those signals, so reading them never
 * waits. The first failure is final: jobs are no longer posted and late results from the worker
 * are discarded. The free functions build player keys, server names and status texts.
 */
#include "history/player_history.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <climits>
#include <iterator>

#include "history/history_store.h"
#include "text/color_codes.h"

namespace {

// How long the exit waits for the worker to write what was posted before it. A statement of the
// team database is cut at once then, so only a file that hangs can make it wait this long.
constexpr int kExitWaitMs = 2000;

// The names (without colour codes) other than the one the player goes by now, case ignored.
QStringList namesOtherThan(const QString& codedName, const QStringList& plainNames) {
    // Only the coded name needs stripping, as the list is already plain. With a current name of
    // "Foo" and the names "foo", "Bar" and "Baz", the result is "Bar", "Baz": the order is kept
    // and every spelling of the current name drops out.
    const QString current = StripColorCodes(codedName).toLower();
    QStringList others;
    for (const QString& plain : plainNames) {
        if (plain.toLower() != current) {
            others.append(plain);
        }
    }
    return others;
}

}  // namespace

QStringList HistoryPlayer::otherNames() const {
    return namesOtherThan(name, names);
}

QString WatchEntry::key() const {
    return historyPlayerKey(guid, name);
}

// Decides whether a player is known by GUID or only by name, so a change here moves players to
// other keys. Surrounding blanks are ignored.
bool isPlaceholderGuid(const QString& guid) {
    const QString g = guid.trimmed();
    // All zeros means the number of "0" characters equals the length, so "0" and "00000000" both
    // count, whatever the length, while "00000001" does not.
    if (g.isEmpty() || g.count(QLatin1Char('0')) == g.size()) {
        return true;
    }
    // Plain literals, nothing destroyed at exit: a worker left running then may still ask.
    const QString upper = g.toUpper();
    for (const char* word :
         {"-", "N/A", "NA", "UNKNOWN", "NONE", "NO_GUID", "NOGUID", "BOT", "OMNIBOT"}) {
        // The whole text has to match: "bot" is a placeholder, "bot7" is taken as a real GUID.
        if (upper == QLatin1String(word)) {
            return true;
        }
    }
    return false;
}

// The prefix keeps the two kinds of key apart, so a player named like someone's GUID never shares
// his key. GUID " ab12 " gives "g:AB12"; GUID "BOT" with the name "Foo " gives "n:foo". Players
// without a usable GUID who have the same plain name therefore share one key.
QString historyPlayerKey(const QString& guid, const QString& name) {
    if (!isPlaceholderGuid(guid)) {
        return QStringLiteral("g:") + guid.trimmed().toUpper();
    }
    return QStringLiteral("n:") + StripColorCodes(name).trimmed().toLower();
}

QString historyServerName(const QString& host, qint32 port) {
    return host + QLatin1Char(':') + QString::number(port);
}

QString historyServerLogFolder(const QString& historyServer) {
    QString folder = historyServer;
    // "::1:28960" becomes "::1@28960", as only the last colon is replaced. A name without a colon
    // comes back unchanged.
    const qsizetype colon = folder.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        folder[colon] = QLatin1Char('@');
    }
    return folder;
}

// The read-only case is tested first because such a database is reachable, and the next test would
// answer it with an empty text. What remains after both is enabled but unreachable. A read-only
// flag on an unreachable database makes no difference.
QString teamStatusText(bool enabled, bool reachable, qint64 waitingSightings, bool readOnly) {
    // Counted apart: the translation tools misread a template argument inside the call.
    const int count = int(std::min<qint64>(waitingSightings, INT_MAX));
    if (enabled && reachable && readOnly) {
        return QCoreApplication::translate(
            "PlayerHistory", "Team database read-only (%n sightings waiting)", nullptr, count);
    }
    if (!enabled || reachable) {
        return {};
    }
    return QCoreApplication::translate(
        "PlayerHistory", "Team database unreachable (%n sightings waiting)", nullptr, count);
}

QString fileBusyText(bool busy, qint64 heldAnswers) {
    if (!busy) {
        return {};
    }
    // The translation's count is an int, so a larger number is held at INT_MAX instead of wrapping
    // to a wrong or negative one.
    const int count = int(std::min<qint64>(heldAnswers, INT_MAX));
    return QCoreApplication::translate(
        "PlayerHistory", "Player history file in use by another program (%n answers waiting)",
        nullptr, count);
}

PlayerHistory::PlayerHistory(QObject* parent) : QObject(parent) {}

PlayerHistory::~PlayerHistory() {
    if (m_thread == nullptr) {
        return;
    }
    // Queued behind every answer posted so far, so they are written before the file closes.
    HistoryStore* store = m_store;
    // Called directly on this thread while the worker may still be inside a job; queued, it would
    // have to wait behind that job.
    store->prepareClose();
    // Not sent through post(), which drops jobs after a failure: the store has to be closed in
    // that case too.
    QMetaObject::invokeMethod(
        store, [store] { store->close(); }, Qt::QueuedConnection);
    // True only once the thread has ended. Nothing runs in the store any more then, so it can be
    // deleted from this thread.
    if (m_thread->wait(kExitWaitMs)) {
        delete m_store;
        return;
    }
    // A file system that hangs must not hang the exit: the worker is left to the process's end.
    m_thread->setParent(nullptr);
}

// The one way to the store. Jobs run on the worker in the order posted, after the caller has
// returned, so callers capture their arguments by value and never by reference. A null store
// captured by a caller does no harm, because the job is not queued then.
template <typename F>
void PlayerHistory::post(F&& job) {
    if (m_store != nullptr && !m_failed) {
        QMetaObject::invokeMethod(m_store, std::forward<F>(job), Qt::QueuedConnection);
    }
}

// A second call returns at once, even after a failure, since the thread pointer stays set. The
// path given here serves error messages until the store reports the one it really uses.
void PlayerHistory::open(const QString& path, const QString& formerPath,
                         const TeamDatabaseConfig& team, const TeamDatabaseLimits& limits) {
    if (m_thread != nullptr) {
        return;
    }
    m_path = path;
    m_thread = new QThread(this);
    qRegisterMetaType<StatsReport>();
    m_thread->setObjectName(QStringLiteral("PlayerHistory"));
    // Owned by this object and deleted once its thread has ended.
    m_store = new HistoryStore(path, formerPath, team, limits);
    // The store was made without a parent because an object with one cannot change threads. From
    // here on, what it emits on the worker is delivered on this object's thread, so the handlers
    // below can touch the members without a lock.
    m_store->moveToThread(m_thread);

    connect(m_store, &HistoryStore::located, this, [this](const QString& used) { m_path = used; });
    connect(m_store, &HistoryStore::failed, this,
            [this](const QString& error) { fail(m_path, error); });
    // Results may already be queued when a failure is handled. The check on m_failed, repeated in
    // the handlers below, keeps them from arriving after unavailable().
    connect(m_store, &HistoryStore::opened, this, [this](const QList<WatchEntry>& entries) {
        if (!m_failed) {
            emit watchlistLoaded(entries);
        }
    });
    connect(m_store, &HistoryStore::watchlistReplaced, this,
            [this](const QList<WatchEntry>& entries) {
                if (!m_failed) {
                    emit watchlistReplaced(entries);
                }
            });
    connect(m_store, &HistoryStore::teamStatus, this,
            [this](bool enabled, bool reachable, qint64 waiting, bool readOnly) {
                if (!m_failed) {
                    emit teamStatusChanged(enabled, reachable, waiting, readOnly);
                }
            });
    connect(m_store, &HistoryStore::bansReplaced, this, [this](const QList<TeamBan>& bans) {
        if (!m_failed) {
            // Stored before the signal, so a slot that calls bans() already gets the new list.
            // Reports and presence follow the same order.
            m_bans = bans;
            emit bansChanged();
        }
    });
    connect(m_store, &HistoryStore::reportsReplaced, this,
            [this](const QList<TeamReport>& reports) {
                if (!m_failed) {
                    m_reports = reports;
                    emit reportsChanged();
                }
            });
    connect(m_store, &HistoryStore::reportClaimed, this, [this](quint64 request, bool won) {
        if (!m_failed) {
            emit reportClaimed(request, won);
        }
    });
    connect(m_store, &HistoryStore::presenceChanged, this, [this](const QStringList& servers) {
        if (!m_failed) {
            m_teamPresence = servers;
            emit teamPresenceChanged(servers);
        }
    });
    connect(m_store, &HistoryStore::banClaimed, this, [this](quint64 request, bool won) {
        if (!m_failed) {
            emit banClaimed(request, won);
        }
    });
    connect(m_store, &HistoryStore::fileBusy, this, [this](bool busy, qint64 held) {
        if (!m_failed) {
            emit fileBusyChanged(busy, held);
        }
    });
    connect(m_store, &HistoryStore::teamProblem, this, [this](const QString& message) {
        if (!m_failed) {
            emit teamProblem(message);
        }
    });
    connect(m_store, &HistoryStore::recorded, this,
            [this](const QHash<QString, QStringList>& aliases) {
                if (m_failed) {
                    return;
                }
                // Merged, not replaced: players in this batch get their new list of names, while
                // those from earlier answers keep theirs.
                for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
                    m_aliases.insert(it.key(), it.value());
                }
                emit answerRecorded();
            });
    connect(m_store, &HistoryStore::searchFinished, this,
            [this](quint64 request, const QList<HistoryPlayer>& players) {
                if (!m_failed) {
                    emit searchFinished(request, players);
                }
            });
    connect(m_store, &HistoryStore::detailsFinished, this,
            [this](quint64 request, const HistoryDetails& details) {
                if (!m_failed) {
                    emit detailsFinished(request, details);
                }
            });
    connect(m_store, &HistoryStore::statsFinished, this,
            [this](quint64 request, const StatsReport& report) {
                if (!m_failed) {
                    emit statsFinished(request, report);
                }
            });
    // Started after the connections are made and before anything is posted, so no signal of the
    // store is missed. open() is the first job in the queue, ahead of every record or search.
    m_thread->start();
    HistoryStore* store = m_store;
    post([store] { store->open(); });
}

void PlayerHistory::recordAnswer(const QString& server, const PlayerRecords& players,
                                 const QDateTime& when) {
    // Copies just the three fields kept, so the worker has its own rows and the caller's list may
    // change right after the call.
    QList<HistorySighting> rows;
    rows.reserve(players.size());
    for (const MYPLAYERS& player : players) {
        rows.append({player.Guid, player.Name, player.IP});
    }
    HistoryStore* store = m_store;
    // Whole seconds here, whereas recordSample() passes milliseconds.
    const qint64 secs = when.toSecsSinceEpoch();
    post([store, server, rows, secs] { store->record(server, rows, secs); });
}

quint64 PlayerHistory::search(const QString& term, int limit) {
    // post() would drop the job silently, and the caller would then hold a number no answer ever
    // comes for. Hence the check here, and 0 as the result.
    if (m_store == nullptr || m_failed) {
        return 0;
    }
    // One counter serves every kind of request and is raised before use, so the first number is 1
    // and 0 stays free for "not asked".
    const quint64 request = ++m_lastRequest;
    HistoryStore* store = m_store;
    post([store, request, term, limit] { store->search(request, term, limit); });
    return request;
}

quint64 PlayerHistory::requestDetails(const QString& key) {
    if (m_store == nullptr || m_failed) {
        return 0;
    }
    const quint64 request = ++m_lastRequest;
    HistoryStore* store = m_store;
    post([store, request, key] { store->details(request, key); });
    return request;
}

void PlayerHistory::setTeamDatabase(const TeamDatabaseConfig& team) {
    HistoryStore* store = m_store;
    post([store, team] { store->setTeam(team); });
}

void PlayerHistory::storeWatch(const WatchEntry& entry) {
    HistoryStore* store = m_store;
    post([store, entry] { store->storeWatch(entry); });
}

void PlayerHistory::removeWatch(const QString& key) {
    HistoryStore* store = m_store;
    post([store, key] { store->removeWatch(key); });
}

void PlayerHistory::addBan(const TeamBan& ban) {
    HistoryStore* store = m_store;
    post([store, ban] { store->addBan(ban); });
}

void PlayerHistory::editBan(const QString& id, const QString& reason, qint64 expiresAt,
                            const QString& by) {
    HistoryStore* store = m_store;
    post([store, id, reason, expiresAt, by] { store->editBan(id, reason, expiresAt, by); });
}

void PlayerHistory::liftBan(const QString& id, const QString& by) {
    HistoryStore* store = m_store;
    post([store, id, by] { store->liftBan(id, by); });
}

void PlayerHistory::importBans(const QList<TeamBan>& bans) {
    HistoryStore* store = m_store;
    post([store, bans] { store->importBans(bans); });
}

void PlayerHistory::addReport(const TeamReport& report) {
    HistoryStore* store = m_store;
    post([store, report] { store->addReport(report); });
}

void PlayerHistory::addAction(const HistoryAction& action) {
    HistoryStore* store = m_store;
    post([store, action] { store->addAction(action); });
}

// Each player raises exactly one of the three counters and adds one key, so the counters add up to
// the number of keys. Teams "r", "b", "b" and "s" give one axis, two allies and one spectator. The
// comparison minds the case: "R" counts as a spectator.
void PlayerHistory::recordSample(const QString& server, const PlayerRecords& players,
                                 const QString& map, const QDateTime& when) {
    StatsSample sample;
    sample.server = server;
    sample.at = when.toMSecsSinceEpoch();
    sample.map = map;
    QStringList keys;
    keys.reserve(players.size());
    for (const MYPLAYERS& player : players) {
        // "b" Allies, "r" Axis; spectators and whatever else a server sends count as watching.
        if (player.Team == QLatin1String("r")) {
            ++sample.axis;
        } else if (player.Team == QLatin1String("b")) {
            ++sample.allies;
        } else {
            ++sample.spectators;
        }
        keys << historyPlayerKey(player.Guid, player.Name);
    }
    HistoryStore* store = m_store;
    post([store, sample, keys] { store->recordSample(sample, keys); });
}

// Unlike the other requests, this one still hands out a number after a failure and answers it with
// an error report. It returns 0 only before open().
quint64 PlayerHistory::requestStats(const QString& server, StatsRange range, qint64 now) {
    if (m_store == nullptr) {
        return 0;
    }
    const quint64 request = ++m_lastRequest;
    if (m_failed) {
        // The window waits for an answer: it gets one that says why there are no figures.
        StatsReport report;
        report.server = server;
        report.range = range;
        report.error = tr("The history is not available.");
        // Queued, so the signal comes after this call has returned and the caller knows the number
        // to compare it with.
        QMetaObject::invokeMethod(
            this, [this, request, report] { emit statsFinished(request, report); },
            Qt::QueuedConnection);
        return request;
    }
    HistoryStore* store = m_store;
    post([store, request, server, range, now] { store->stats(request, server, range, now); });
    return request;
}

void PlayerHistory::setStatsKeepDays(int days) {
    HistoryStore* store = m_store;
    post([store, days] { store->setStatsKeepDays(days); });
}

void PlayerHistory::setConnectedServers(const QStringList& servers) {
    HistoryStore* store = m_store;
    post([store, servers] { store->setPresence(servers); });
}

void PlayerHistory::countReport(const QString& id) {
    HistoryStore* store = m_store;
    post([store, id] { store->countReport(id); });
}

void PlayerHistory::closeReport(const QString& id, const QString& by, const QString& outcome,
                                const QString& note) {
    HistoryStore* store = m_store;
    post([store, id, by, outcome, note] { store->closeReport(id, by, outcome, note); });
}

quint64 PlayerHistory::claimReport(const QString& id, const QString& by) {
    if (m_store == nullptr || m_failed) {
        return 0;
    }
    const quint64 request = ++m_lastRequest;
    HistoryStore* store = m_store;
    post([store, request, id, by] { store->claimReport(request, id, by); });
    return request;
}

void PlayerHistory::markAddonBan(const QString& banId, const QString& server) {
    HistoryStore* store = m_store;
    post([store, banId, server] { store->markAddonBan(banId, server); });
}

// Answered through the same signal as claimBan(). The shared counter keeps their numbers distinct,
// so a caller can tell which question a banClaimed belongs to.
quint64 PlayerHistory::takeAddonBan(const QString& banId, const QString& server) {
    if (m_store == nullptr || m_failed) {
        return 0;
    }
    const quint64 request = ++m_lastRequest;
    HistoryStore* store = m_store;
    post([store, request, banId, server] { store->takeAddonBan(request, banId, server); });
    return request;
}

quint64 PlayerHistory::claimBan(const QString& banId, const QString& server) {
    if (m_store == nullptr || m_failed) {
        return 0;
    }
    const quint64 request = ++m_lastRequest;
    HistoryStore* store = m_store;
    post([store, request, banId, server] { store->claimBan(request, banId, server); });
    return request;
}

// Reads only the cache, so the result is empty until an answer containing the player has been
// recorded. Without a usable GUID there is nothing that ties different names to one player, so
// none are offered.
QStringList PlayerHistory::otherNames(const MYPLAYERS& player) const {
    if (isPlaceholderGuid(player.Guid)) {
        return {};
    }
    const auto it = m_aliases.constFind(historyPlayerKey(player.Guid, player.Name));
    if (it == m_aliases.cend()) {
        return {};
    }
    return namesOtherThan(player.Name, it.value());
}

// Only the first problem is reported. The flag is set before the signal, so a slot that calls back
// in already finds the history unavailable, and it is never reset. With the aliases cleared,
// otherNames() returns nothing from then on; the cached bans, reports and presence keep their last
// state.
void PlayerHistory::fail(const QString& path, const QString& error) {
    if (m_failed) {
        return;
    }
    m_failed = true;
    m_aliases.clear();
    // Both values go into a single arg() call, which fills them in together: a "%2" that happens
    // to be in the path is left as it is.
    emit unavailable(tr("The player history \"%1\" cannot be used: %2.\n"
                        "The program goes on without the player history.")
                         .arg(QDir::toNativeSeparators(path), error));
}
