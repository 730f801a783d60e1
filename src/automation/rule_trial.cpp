#include "automation/rule_trial.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <map>
#include <memory>
#include <utility>

#include "automation/daily_logs.h"
#include "console/classify.h"
#include "platform/textcodec.h"
#include "session/command_rights.h"

namespace {

// The notice the session logs when a connection ends: the player list is empty after it.
constexpr QByteArrayView kDisconnected = "------------ YOU HAVE BEEN DISCONNECTED ------------";

// One server's logs run through their own engine, as each page has its own.
struct ServerRun {
    AutomationGuard guard;
    RuleEngine engine{guard};
    PlayerRoster roster;
};

// Local times to instants, one time-zone conversion an hour of log instead of one a line.
class InstantCache {
public:
    explicit InstantCache(QTimeZone zone) : m_zone(std::move(zone)) {}
    qint64 at(const QDate& date, const QTime& time) {
        if (date != m_date || time.hour() != m_hour) {
            m_date = date;
            m_hour = time.hour();
            const QDateTime start(date, QTime(m_hour, 0), m_zone);
            m_base = start.isValid() ? start.toMSecsSinceEpoch() : -1;
        }
        if (m_base < 0) {
            return -1;
        }
        return m_base + qint64(time.minute() * 60 + time.second()) * 1000;
    }

private:
    QTimeZone m_zone;
    QDate m_date;
    int m_hour = -1;
    qint64 m_base = -1;
};

bool mayBeEvent(QByteArrayView rest) {
    return !rest.isEmpty() && (rest[0] == ' ' || rest.indexOf(QByteArrayView("ZRK-")) >= 0);
}

// The headlines as bytes, by kind.
struct Headlines {
    QByteArray text[10];
    Headlines() {
        for (int k = 0; k < 10; ++k) {
            text[k] = ConsoleKindHeadline(ConsoleKind(k)).toLatin1();
        }
    }
};

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Most logged lines concern no rule. One that opens with its only headline and holds plain
// ASCII without a caret reads the same in bytes as decoded (the log keeps no colour codes), so
// the rules' patterns can look at its body before anything is decoded or parsed. Lines that tell
// of players (info) always go on: the roster follows them. Returns true when the line may
// matter.
bool mayMatter(QByteArrayView rest, RuleEngine& engine) {
    static const Headlines headlines;
    if (!rest.startsWith("ZRK-") || rest.sliced(4).indexOf(QByteArrayView("ZRK-")) >= 0) {
        return true;
    }
    for (const char c : rest) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '^') {
            return true;
        }
    }
    for (int k = 0; k < 10; ++k) {
        if (!rest.startsWith(headlines.text[k])) {
            continue;
        }
        const ConsoleKind kind = ConsoleKind(k);
        if (kind == ConsoleKind::Info) {
            return true;
        }
        QByteArrayView body = rest.sliced(headlines.text[k].size());
        while (!body.isEmpty() && isBlank(body.front())) {
            body = body.sliced(1);
        }
        while (!body.isEmpty() && isBlank(body.back())) {
            body.chop(1);
        }
        return engine.anyMatches(kind, std::string_view(body.data(), size_t(body.size())));
    }
    return true;
}

}  // namespace

RuleTrialRunner::RuleTrialRunner(RuleTrialQuery query) : m_query(std::move(query)) {
    // A rule is tried before it is switched on, and on the logs chosen for it.
    for (RuleConfig& rule : m_query.rules) {
        rule.Enabled = true;
        rule.Servers.clear();
    }
}

RuleTrialSummary RuleTrialRunner::run(Sink& sink, const std::atomic_bool& abort) {
    RuleTrialSummary summary;
    std::optional<CommandRights> rights;
    if (m_query.commandList) {
        rights.emplace();
        rights->ParseCommandList(*m_query.commandList);
    }
    const CommandRights* account = rights ? &*rights : nullptr;
    const QString serverName = m_query.serverName;

    std::map<QString, std::unique_ptr<ServerRun>> runs;
    const auto runFor = [&](const QString& folder) -> ServerRun& {
        std::unique_ptr<ServerRun>& run = runs[folder];
        if (!run) {
            run = std::make_unique<ServerRun>();
            run->engine.setRules(m_query.rules, serverName.isEmpty() ? folder : serverName);
        }
        return *run;
    };
    {
        AutomationGuard guard;
        RuleEngine check(guard);
        check.setRules(m_query.rules, serverName);
        for (int i = 0; i < int(m_query.rules.size()); ++i) {
            if (!check.problem(i).isEmpty()) {
                summary.problems.append(m_query.rules[i].Name + QStringLiteral(": ") +
                                        check.problem(i));
            }
        }
        if (check.activeRules() == 0) {
            return summary;
        }
    }

    QMap<std::pair<int, int>, RuleTrialStep> steps;
    const QList<DailyLog> files =
        dailylogs::list(m_query.logDir, m_query.logFolder, m_query.from, m_query.to);
    qint64 total = 0;
    for (const DailyLog& file : files) {
        total += QFileInfo(file.path).size();
    }
    InstantCache instants(m_query.zone);
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    for (const DailyLog& file : files) {
        ServerRun& run = runFor(file.server);
        dailylogs::LogDay day(file.date);
        qint64 lastMs = file.date.startOfDay(m_query.zone).toMSecsSinceEpoch();
        qint64 fileDone = 0;
        QString error;
        const bool read = dailylogs::forEachLine(
            file.path,
            [&](QByteArrayView bytes) {
                ++summary.lines;
                fileDone += bytes.size() + 2;
                if (clock.elapsed() >= 50) {
                    clock.restart();
                    sink.progress(done + fileDone, total);
                }
                qsizetype stampLength = 0;
                const QTime time = dailylogs::stamp(bytes, &stampLength);
                const QDate date = day.advance(time);
                const QByteArrayView rest = bytes.sliced(stampLength);
                if (rest.startsWith(kDisconnected)) {
                    run.roster.setPlayers({});
                    return true;
                }
                if (!mayBeEvent(rest)) {
                    return true;
                }
                if (!mayMatter(rest, run.engine)) {
                    // An event all the same: its time is the one a later unstamped line gets.
                    if (time.isValid()) {
                        const qint64 ms = instants.at(date, time);
                        lastMs = ms >= 0 ? ms : lastMs;
                    }
                    return true;
                }
                const std::optional<AutoEvent> event =
                    autoevent::parseLogged(textcodec::decodeAnsi(rest));
                if (!event) {
                    return true;
                }
                if (time.isValid()) {
                    const qint64 ms = instants.at(date, time);
                    lastMs = ms >= 0 ? ms : lastMs;
                }
                // The page's list has lost a player by the time his disconnect is shown, and
                // learns of a connect or a new name only after the line.
                if (event->kind == AutoEventKind::Disconnect) {
                    run.roster.removePlayer(event->actor);
                }
                const RuleDecisions decisions =
                    run.engine.onEvent(*event, lastMs, run.roster, account);
                if (event->kind == AutoEventKind::Connect && event->slot >= 0) {
                    run.roster.connectPlayer(event->actor, event->slot);
                } else if (event->kind == AutoEventKind::NameChange) {
                    run.roster.renamePlayer(event->actor, event->newName);
                }
                for (const RuleFiring& firing : decisions.firings) {
                    RuleTrialStep& step = steps[{firing.rule, firing.step}];
                    step.rule = firing.rule;
                    step.step = firing.step;
                    if (firing.held) {
                        ++step.held;
                    } else if (firing.skipped.isEmpty()) {
                        ++step.acted;
                    } else {
                        ++step.skipped;
                    }
                    if (!firing.actor.isEmpty() && step.players.size() < kPlayersPerStep &&
                        !step.players.contains(firing.actor)) {
                        step.players.append(firing.actor);
                    }
                    sink.hit(
                        {file.server, date,
                         time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString(),
                         firing});
                }
                if (run.guard.capPaused()) {
                    // Live, the user resumes; the trial goes on to show the rest.
                    ++summary.pauses;
                    run.guard.resume();
                }
                return !abort.load(std::memory_order_relaxed);
            },
            abort, &error);
        ++summary.files;
        if (!read && summary.error.isEmpty()) {
            summary.error = error;
        }
        done += QFileInfo(file.path).size();
        if (abort.load()) {
            summary.cancelled = true;
            break;
        }
    }
    summary.bytes = done;
    summary.steps = steps.values();
    sink.progress(total, total);
    return summary;
}

// --- the worker -----------------------------------------------------------------------------

namespace {

class BatchSink : public RuleTrialRunner::Sink {
public:
    using Emit = std::function<void(QList<RuleTrialHit>)>;
    using Progress = std::function<void(qint64, qint64)>;
    BatchSink(Emit emitBatch, Progress progress)
        : m_emit(std::move(emitBatch)), m_progress(std::move(progress)) {
        m_timer.start();
    }
    void hit(RuleTrialHit&& hit) override {
        m_batch.append(std::move(hit));
        if (m_batch.size() >= RuleTrialWorker::kBatchSize || m_timer.elapsed() >= 100) {
            flush();
        }
    }
    void progress(qint64 done, qint64 total) override { m_progress(done, total); }
    void flush() {
        m_timer.restart();
        if (!m_batch.isEmpty()) {
            m_emit(std::exchange(m_batch, {}));
        }
    }

private:
    Emit m_emit;
    Progress m_progress;
    QList<RuleTrialHit> m_batch;
    QElapsedTimer m_timer;
};

}  // namespace

RuleTrialWorker::RuleTrialWorker(RuleTrialQuery query, QObject* parent)
    : QThread(parent), m_query(std::move(query)) {
    qRegisterMetaType<QList<RuleTrialHit>>();
    qRegisterMetaType<RuleTrialSummary>();
}

RuleTrialWorker::~RuleTrialWorker() {
    requestAbort();
    wait();
}

void RuleTrialWorker::run() {
    RuleTrialRunner runner(m_query);
    BatchSink sink(
        [this](QList<RuleTrialHit> hits) {
            while (m_inFlight.load() >= kMaxBatchesInFlight && !m_abort.load()) {
                QThread::msleep(1);
            }
            ++m_inFlight;
            emit hitsFound(std::move(hits));
        },
        [this](qint64 done, qint64 total) { emit progressed(done, total); });
    const RuleTrialSummary summary = runner.run(sink, m_abort);
    sink.flush();
    emit trialFinished(summary);
}

// --- the window's side ----------------------------------------------------------------------

RuleTrial::RuleTrial(QObject* parent) : QObject(parent) {}

RuleTrial::~RuleTrial() {
    shutdown();
}

void RuleTrial::start(const RuleTrialQuery& query) {
    if (RuleTrialWorker* old = m_worker) {
        detach();
        old->requestAbort();
    }
    // What an older worker posted is still queued; only its number tells it apart.
    const quint64 generation = ++m_generation;
    auto* worker = new RuleTrialWorker(query);
    const QPointer<RuleTrialWorker> source(worker);
    connect(worker, &RuleTrialWorker::hitsFound, this,
            [this, generation, source](const QList<RuleTrialHit>& hits) {
                if (source) {
                    source->batchTaken();
                }
                if (generation == m_generation && m_worker) {
                    emit hitsFound(hits);
                }
            });
    connect(worker, &RuleTrialWorker::progressed, this,
            [this, generation](qint64 done, qint64 total) {
                if (generation == m_generation && m_worker) {
                    emit progressed(done, total);
                }
            });
    connect(worker, &RuleTrialWorker::trialFinished, this,
            [this, generation](const RuleTrialSummary& summary) {
                if (generation == m_generation && m_worker) {
                    m_worker = nullptr;
                    emit finished(summary);
                }
            });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_workers.removeAll(nullptr);
    m_workers.append(worker);
    worker->start(QThread::LowPriority);
}

void RuleTrial::stop() {
    if (RuleTrialWorker* worker = m_worker) {
        detach();
        ++m_generation;
        worker->requestAbort();
        RuleTrialSummary summary;
        summary.cancelled = true;
        emit finished(summary);
    }
}

void RuleTrial::detach() {
    if (m_worker) {
        disconnect(m_worker, nullptr, this, nullptr);
    }
    m_worker = nullptr;
}

void RuleTrial::shutdown(int waitMs) {
    detach();
    const QDeadlineTimer deadline(waitMs);
    for (const QPointer<RuleTrialWorker>& pointer : std::exchange(m_workers, {})) {
        RuleTrialWorker* worker = pointer;
        if (!worker) {
            continue;
        }
        disconnect(worker, nullptr, this, nullptr);
        worker->requestAbort();
        // One that does not end in time deletes itself when it does.
        if (worker->wait(deadline)) {
            delete worker;
        }
    }
}
