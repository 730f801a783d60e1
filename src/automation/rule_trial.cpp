#include "automation/rule_trial.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "automation/daily_logs.h"
#include "automation/trial_filter.h"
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

// "HH:mm:ss", as QTime::toString gives it, for every hit without a locale's formatter.
QString stampText(const QTime& time) {
    const int parts[] = {time.hour(), time.minute(), time.second()};
    QChar text[8];
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = QLatin1Char(char('0' + parts[i] / 10));
        text[i * 3 + 1] = QLatin1Char(char('0' + parts[i] % 10));
        if (i < 2) {
            text[i * 3 + 2] = QLatin1Char(':');
        }
    }
    return QString(text, 8);
}

// The headlines after "ZRK-" as bytes, by kind.
struct Headlines {
    QByteArray suffix[10];
    Headlines() {
        for (int k = 0; k < 10; ++k) {
            suffix[k] = ConsoleKindHeadline(ConsoleKind(k)).toLatin1().sliced(4);
        }
    }
};

// What a logged line's bytes (its stamp cut off) tell before anything is decoded.
struct Look {
    enum class Shape {
        None,      // no event: neither headline nor the blank a hidden headline leaves
        Headline,  // opens with its only headline, `kind`
        Headless,  // logged with headlines hidden
        Unclear,   // a headline further in: only the decoded line tells
    };
    Shape shape = Shape::None;
    ConsoleKind kind = ConsoleKind::Ordinary;
    qsizetype bodyStart = 0;
};

// Every line goes through here: a few byte comparisons for the common line.
Look lookAt(QByteArrayView rest) {
    static const Headlines headlines;
    Look look;
    if (rest.isEmpty()) {
        return look;
    }
    if (rest[0] == ' ') {
        look.shape = Look::Shape::Headless;
        return look;
    }
    const std::string_view text(rest.data(), size_t(rest.size()));
    const size_t zrk = text.find("ZRK-");
    if (zrk == std::string_view::npos) {
        return look;
    }
    if (zrk > 0 || text.find("ZRK-", 4) != std::string_view::npos) {
        look.shape = Look::Shape::Unclear;
        return look;
    }
    const QByteArrayView after = rest.sliced(4);
    for (int k = 0; k < 10; ++k) {
        const QByteArray& suffix = headlines.suffix[k];
        if (!after.isEmpty() && after[0] == suffix[0] && after.startsWith(suffix)) {
            look.shape = Look::Shape::Headline;
            look.kind = ConsoleKind(k);
            look.bodyStart = 4 + suffix.size();
            break;
        }
    }
    // Only one "ZRK-" and no headline after it: an ordinary line.
    return look;
}

// Without a caret or a byte in 0x80-0x9F a line's bytes are its decoded characters in Latin-1
// (the log's code page differs from it only there), so they can be read as they are.
bool isPlain(QByteArrayView rest) {
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return c == '^' || (b >= 0x80 && b < 0xA0);
    });
}

// Whether a line the rules' words are not in may change the player list (or needs decoding to
// tell).
bool mayTellOfPlayers(const Look& look, QByteArrayView rest) {
    switch (look.shape) {
        case Look::Shape::None:
            return false;
        case Look::Shape::Headline:
            return look.kind == ConsoleKind::Info;
        case Look::Shape::Headless:
            // Its kind is told by these markers, which a colour code could split.
            return rest.indexOf(QByteArrayView("on slot ")) >= 0 ||
                   rest.indexOf(QByteArrayView("Namechange: ")) >= 0 || rest.contains('^');
        case Look::Shape::Unclear:
            break;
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
    QList<RuleConfig> active;
    {
        AutomationGuard guard;
        RuleEngine check(guard);
        check.setRules(m_query.rules, serverName);
        for (int i = 0; i < int(m_query.rules.size()); ++i) {
            if (!check.problem(i).isEmpty()) {
                summary.problems.append(m_query.rules[i].Name + QStringLiteral(": ") +
                                        check.problem(i));
            }
            if (check.active(i)) {
                active.append(m_query.rules[i]);
            }
        }
        if (check.activeRules() == 0) {
            return summary;
        }
    }
    TrialFilter filter(active);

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
    std::vector<qsizetype> candidates;
    Utf8Text utf8;
    for (const DailyLog& file : files) {
        ServerRun& run = runFor(file.server);
        dailylogs::LogDay day(file.date);
        qint64 lastMs = file.date.startOfDay(m_query.zone).toMSecsSinceEpoch();
        const auto eventAt = [&](const QTime& time, const QDate& date) {
            // Its time is the one a later unstamped line gets.
            if (time.isValid()) {
                const qint64 ms = instants.at(date, time);
                lastMs = ms >= 0 ? ms : lastMs;
            }
        };
        // One line with its stamp's time and day; `mayMatch` when it holds a rule's words.
        const auto decideOn = [&](QByteArrayView rest, const QTime& time, const QDate& date,
                                  bool mayMatch) {
            if (rest.startsWith(kDisconnected)) {
                run.roster.setPlayers({});
                return;
            }
            const Look look = lookAt(rest);
            if (look.shape == Look::Shape::None) {
                return;
            }
            if (look.shape == Look::Shape::Headline && !mayMatch &&
                look.kind != ConsoleKind::Info) {
                eventAt(time, date);
                return;
            }
            if (look.shape == Look::Shape::Headline && isPlain(rest)) {
                // The rules' patterns look at the body before anything is decoded or parsed;
                // what none takes only tells the player list of a player.
                const QByteArrayView bytes = rest.sliced(look.bodyStart);
                const QLatin1StringView body =
                    QLatin1StringView(bytes.data(), bytes.size()).trimmed();
                if (!mayMatch || !run.engine.anyMatches(look.kind, utf8.setLatin1(body))) {
                    if (look.kind == ConsoleKind::Info) {
                        const autoevent::RosterChange change = autoevent::rosterChangeOf(body);
                        if (change.kind == AutoEventKind::Disconnect) {
                            run.roster.removePlayer(change.actor);
                        } else if (change.kind == AutoEventKind::Connect && change.slot >= 0) {
                            run.roster.connectPlayer(change.actor, change.slot);
                        } else if (change.kind == AutoEventKind::NameChange) {
                            run.roster.renamePlayer(change.actor, change.newName);
                        }
                    }
                    eventAt(time, date);
                    return;
                }
            } else if (!mayMatch && !mayTellOfPlayers(look, rest)) {
                if (look.shape != Look::Shape::Unclear ||
                    FindConsoleKind(textcodec::decodeAnsi(rest)) != ConsoleKind::Ordinary) {
                    eventAt(time, date);
                }
                return;
            }
            const std::optional<AutoEvent> event =
                autoevent::parseLogged(textcodec::decodeAnsi(rest));
            if (!event) {
                return;
            }
            eventAt(time, date);
            // The page's list has lost a player by the time his disconnect is shown, and
            // learns of a connect or a new name only after the line.
            if (event->kind == AutoEventKind::Disconnect) {
                run.roster.removePlayer(event->actor);
            }
            const RuleDecisions decisions = run.engine.onEvent(*event, lastMs, run.roster, account);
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
                sink.hit({file.server, date, time.isValid() ? stampText(time) : QString(), firing});
            }
            if (run.guard.capPaused()) {
                // Live, the user resumes; the trial goes on to show the rest.
                ++summary.pauses;
                run.guard.resume();
            }
        };
        qint64 fileDone = 0;
        QString error;
        const bool read = dailylogs::forEachBlock(
            file.path,
            [&](QByteArrayView block) {
                if (!filter.everyLine()) {
                    filter.candidates(block, candidates);
                }
                auto next = candidates.cbegin();
                const char* const data = block.data();
                qsizetype at = 0;
                for (qsizetype line = 0; at < block.size(); ++line) {
                    const qsizetype end = static_cast<const char*>(std::memchr(
                                              data + at, '\n', size_t(block.size() - at))) -
                                          data;
                    const qsizetype textEnd = end > at && data[end - 1] == '\r' ? end - 1 : end;
                    const QByteArrayView bytes(data + at, textEnd - at);
                    at = end + 1;
                    ++summary.lines;
                    qsizetype stampLength = 0;
                    const QTime time = dailylogs::stamp(bytes, &stampLength);
                    const QDate date = day.advance(time);
                    const QByteArrayView rest = bytes.sliced(stampLength);
                    const bool mayMatch =
                        filter.everyLine() || (next != candidates.cend() && *next == line);
                    if (mayMatch && !filter.everyLine()) {
                        ++next;
                    }
                    decideOn(rest, time, date, mayMatch);
                    if (abort.load(std::memory_order_relaxed)) {
                        return false;
                    }
                }
                fileDone += block.size();
                if (clock.elapsed() >= 50) {
                    clock.restart();
                    sink.progress(done + fileDone, total);
                }
                return true;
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
