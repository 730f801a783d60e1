// The rules of one server: every received event line is matched against all their patterns in
// one pass, counted per player, and turned into the ladder's next action, within the guards.
// It decides only; whoever owns it sends. A trial over past logs runs the same engine.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/auto_actions.h"
#include "automation/auto_event.h"
#include "automation/automation_config.h"
#include "automation/automation_guard.h"
#include "automation/pattern_set.h"

class CommandRights;

// One time a rule's count was reached.
struct RuleFiring {
    int rule = -1;  // index in the configuration
    QString ruleName;
    int step = 0;  // of the ladder, from 1
    qint64 atMs = 0;
    QString actor;  // as the line names them; empty when it names none
    int slot = -1;
    QString line;       // the line's plain text
    int count = 0;      // matching lines that made it fire
    QString action;     // the line sent or the alert raised; empty when nothing was done
    QString skipped;    // why nothing was done
    bool held = false;  // in the cooldown: nothing done, the ladder stays where it was

    bool operator==(const RuleFiring&) const = default;
};

struct RuleDecisions {
    QList<RuleFiring> firings;
    QList<AutoEffect> effects;
};

class RuleEngine {
public:
    // Players whose state is kept per rule; past it the longest idle are forgotten.
    static constexpr int kMaxTracked = 4096;

    explicit RuleEngine(AutomationGuard& guard) : m_guard(guard) {}

    // Takes the rules of the configuration that are switched on and apply to `server` (the saved
    // server's name, also {server}); what was counted before is forgotten.
    void setRules(const QList<RuleConfig>& rules, const QString& server);
    // Why a rule of the configuration cannot run (a bad pattern, an unknown word); empty when it
    // can or is not in use here.
    QString problem(int rule) const;
    // "inactive: your account lacks !kick" when a step needs a command the account lacks.
    QString inactiveReason(int rule, const CommandRights* rights) const;
    // Whether the rule is switched on, applies to this server and has no problem.
    bool active(int rule) const;
    qint64 lastFiredMs(int rule) const;
    int activeRules() const { return int(m_rules.size()); }

    // A line as received. `rights` null stands for an account holding every command (a trial).
    RuleDecisions onReceived(const QString& line, qint64 nowMs, const PlayerRoster& players,
                             const CommandRights* rights);
    // The same for a line the console has just drawn: its headline's kind and its plain text
    // after the headline, as the console found them (ConsolePipeline::lastDrawn).
    RuleDecisions onDrawn(const QString& line, ConsoleKind headline, QStringView plainBody,
                          qint64 nowMs, const PlayerRoster& players, const CommandRights* rights);
    // Whether any rule's pattern could take a line of this headline with this plain body (UTF-8,
    // trimmed): a line none takes changes nothing, so a trial need not make an event of it.
    bool anyMatches(ConsoleKind headline, std::string_view body);
    RuleDecisions onEvent(const AutoEvent& event, qint64 nowMs, const PlayerRoster& players,
                          const CommandRights* rights);

private:
    struct Compiled {
        int index = -1;
        RuleConfig config;
        QString name;
        std::optional<AutoEventKind> kind;
        QList<AutoAction> actions;
    };
    struct PlayerState {
        std::deque<qint64> hits;
        qint64 lastMatchMs = -1;
        qint64 lastActionMs = -1;
        int ladder = 0;
    };
    struct Actor {
        PlayerRoster::Status status = PlayerRoster::Status::Unknown;
        MYPLAYERS record;
        bool levelKnown = false;
        QString key;
    };
    struct Status {
        QString problem;
        bool active = false;
        qint64 lastFiredMs = -1;
    };

    Actor resolve(const AutoEvent& event, const PlayerRoster& players) const;
    // The sets a line goes through, by its headline: a chat line's message through the chat
    // rules' set and its whole line through the "any" rules'; every other line's whole line
    // through one set that holds its kinds' rules and the "any" rules, in one pass.
    enum Group { ChatGroup, KillGroup, InfoGroup, VoteGroup, AnyGroup, kGroups };
    static Group groupOf(AutoEventKind kind);
    // The rules whose pattern matched, into m_matched, in rule order; those of another kind
    // than the event's are dropped by decide().
    void collect(Group group, std::string_view text, std::string_view body);
    void collectFor(ConsoleKind headline, std::string_view body);
    RuleDecisions decideOn(const QString& line, ConsoleKind headline, std::string_view body,
                           qint64 nowMs, const PlayerRoster& players, const CommandRights* rights);
    RuleDecisions decide(const AutoEvent& event, qint64 nowMs, const PlayerRoster& players,
                         const CommandRights* rights);
    void apply(int compiled, const AutoEvent& event, const Actor& actor, qint64 nowMs,
               const CommandRights* rights, RuleDecisions& out);
    void forgetIdle(QHash<QString, PlayerState>& states);

    AutomationGuard& m_guard;
    QString m_server;
    QList<Compiled> m_rules;
    QList<Status> m_status;  // by configuration index
    // Rules without a pattern match every line of their kind and need no pass at all: only
    // their kind's marker is looked for (a line without it is of another kind and would be
    // dropped for that later, after the cost of parsing it).
    struct Always {
        int compiled = -1;
        int marker = -1;  // in RuleSet::markers; -1 for kinds that have none
    };
    struct Marker {
        explicit Marker(QLatin1StringView text)
            : text(text.data(), size_t(text.size())),
              search(this->text.begin(), this->text.end()) {}
        std::string text;
        std::boyer_moore_horspool_searcher<std::string::const_iterator> search;
    };
    struct RuleSet {
        PatternSet set;
        QList<int> owners;  // a pattern's index to its rule in m_rules
        QList<Always> always;
        // Each looked for once a line, however many rules share it.
        std::vector<std::unique_ptr<Marker>> markers;
    };
    RuleSet m_groups[kGroups];
    QList<QHash<QString, PlayerState>> m_states;  // by m_rules index
    Utf8Text m_body;                              // reused for every line
    Utf8Text m_text;
    QList<int> m_found;
    std::vector<char> m_hasMarker;  // by marker of the group looked at
    QList<int> m_matched;
};
