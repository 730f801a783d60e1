/*
 * Decides what automation does about a console line. setRules() compiles the active rules into
 * groups of patterns, one group per family of lines. A line then passes through a cheap scan that
 * leaves candidate rules in m_matched, is parsed into an event only if there are some, and goes
 * through decide(), which finds the player, and apply(), which keeps counts and a ladder per rule
 * and player. The scan buffers and m_matched are shared members, so each call overwrites the last
 * one's results. Nothing is sent here: the effects are returned to the caller.
 */
#include "automation/rule_engine.h"

#include <QCoreApplication>
#include <algorithm>

#include "session/command_rights.h"

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Automation", text);
}

QString actionWordName(ActionWord word) {
    switch (word) {
        case ActionWord::Warn:
            return QStringLiteral("warn");
        case ActionWord::Kick:
            return QStringLiteral("kick");
        case ActionWord::Ban:
            return QStringLiteral("ban");
        case ActionWord::Mute:
            return QStringLiteral("mute");
        case ActionWord::PutSpec:
            return QStringLiteral("putspec");
        case ActionWord::Say:
            return QStringLiteral("say");
        case ActionWord::Alert:
            return QStringLiteral("alert");
        case ActionWord::Command:
            break;
    }
    return QStringLiteral("command");
}

// The message of a chat line's plain body, found as the event's shape finds it (its markers are
// plain ASCII, which UTF-8 never uses inside a longer character).
std::string_view chatMessage(std::string_view body) {
    // For "(team) Bob: hi" lead is 7 and the separator is found at 10, so "hi" is returned. The
    // first separator counts, so "Bob: a: b" gives "a: b". With no name before the separator, or
    // no separator, the rest after the team mark is the message.
    const size_t lead = body.substr(0, 7) == "(team) " ? 7 : 0;
    const size_t said = body.find(": ", lead);
    return said != std::string_view::npos && said > lead ? body.substr(said + 2)
                                                         : body.substr(lead);
}

QString lacksText(const QStringList& commands) {
    return tr("inactive: your account lacks %1").arg(commands.join(QStringLiteral(", ")));
}

}  // namespace

// Two numberings are in use from here on: m_status has an entry for each configured rule, while
// m_rules and m_states hold the active ones, and Compiled::index leads from the second to the
// first. Counts, ladders and cooldowns start afresh, but the guard is left alone, so a pause
// outlasts a change of rules.
void RuleEngine::setRules(const QList<RuleConfig>& rules, const QString& server) {
    m_server = server;
    m_rules.clear();
    m_status = QList<Status>(rules.size());
    m_states.clear();
    for (RuleSet& group : m_groups) {
        group = RuleSet();
    }

    for (int i = 0; i < int(rules.size()); ++i) {
        const RuleConfig& config = rules[i];
        Status& status = m_status[i];
        Compiled rule;
        rule.index = i;
        rule.config = config;
        rule.name = config.Name.trimmed().isEmpty() ? tr("rule %1").arg(i + 1) : config.Name;
        if (!autoevent::eventFromName(config.Event, &rule.kind)) {
            status.problem = tr("unknown event \"%1\"").arg(config.Event);
        } else if (const QString bad = PatternSet::check(config.Match); !bad.isEmpty()) {
            status.problem = tr("the pattern is not valid: %1").arg(bad);
        } else if (config.Actions.isEmpty()) {
            status.problem = tr("no action");
        }
        // Parsing stops at the first bad step, which the message names counting from 1. The order
        // of the actions is the order of the ladder.
        for (int step = 0; step < int(config.Actions.size()) && status.problem.isEmpty(); ++step) {
            const AutoAction action = autoaction::parse(config.Actions[step]);
            if (!action.problem.isEmpty()) {
                status.problem = tr("action %1: %2").arg(step + 1).arg(action.problem);
            }
            rule.actions.append(action);
        }
        // The checks above run for disabled rules and rules of other servers too, so their
        // problems can be shown although they are not compiled.
        if (!status.problem.isEmpty() || !config.Enabled ||
            !automationconfig::appliesTo(config.Servers, server)) {
            continue;
        }
        // At least one match is needed to fire, which also means the hit list is not empty when
        // apply() reads it. A Within of 0 stands for no time window.
        rule.config.Times = std::max(config.Times, 1);
        rule.config.Within = std::max(config.Within, 0);
        status.active = true;
        m_rules.append(rule);
    }
    // Runs parallel to m_rules: the same index finds a rule and its players' states.
    m_states = QList<QHash<QString, PlayerState>>(m_rules.size());

    // Files one compiled rule in a group. An empty pattern would match every line and spoil the
    // quick scan of the set, so such a rule goes to the always list, with the marker of its kind
    // to look for if it has one.
    const auto add = [this](RuleSet& group, int compiled) {
        const QString& match = m_rules[compiled].config.Match;
        if (match.isEmpty()) {
            const std::optional<AutoEventKind>& kind = m_rules[compiled].kind;
            const QLatin1StringView marker =
                kind ? autoevent::markerOf(*kind) : QLatin1StringView();
            int index = -1;
            if (!marker.isEmpty()) {
                const auto known = std::find_if(
                    group.markers.begin(), group.markers.end(),
                    [&](const std::unique_ptr<Marker>& m) {
                        return m->text == std::string_view(marker.data(), size_t(marker.size()));
                    });
                // When the marker is new, the distance equals the size of the list, which is just
                // the place push_back() gives it. Rules with the same marker share one entry and
                // so one search.
                index = int(known - group.markers.begin());
                if (known == group.markers.end()) {
                    group.markers.push_back(std::make_unique<Marker>(marker));
                }
            }
            // Owners are looked up by pattern index, so a rule is entered only when its index
            // equals the next free place; a refused pattern returns -1 and leaves the two lists in
            // step.
            group.always.append({compiled, index});
        } else if (group.set.add(match) == int(group.owners.size())) {
            group.owners.append(compiled);
        }
    };
    for (int compiled = 0; compiled < int(m_rules.size()); ++compiled) {
        if (const std::optional<AutoEventKind> kind = m_rules[compiled].kind) {
            add(m_groups[groupOf(*kind)], compiled);
            continue;
        }
        // A rule for no particular kind is copied into these groups so that their lines need a
        // single scan. Chat is left out because collect() scans AnyGroup as well for chat lines;
        // with a copy in ChatGroup the rule could be taken twice, and be tried on the message
        // instead of the whole body.
        for (const Group group : {KillGroup, InfoGroup, VoteGroup, AnyGroup}) {
            add(m_groups[group], compiled);
        }
    }
    for (RuleSet& group : m_groups) {
        if (!group.set.compile()) {
            for (const int owner : std::as_const(group.owners)) {
                Status& status = m_status[m_rules[owner].index];
                status.problem = tr("too many patterns to match at once");
                status.active = false;
            }
            // The empty set makes collect() skip the pattern scan for this group. Rules with an
            // empty pattern do not depend on the set and stay in place.
            group.set = PatternSet();
            group.owners.clear();
        }
    }
}

// Must agree with collectFor(), which picks the group from the headline before the event's kind is
// known: a rule filed elsewhere would not be found for a received line.
RuleEngine::Group RuleEngine::groupOf(AutoEventKind kind) {
    switch (kind) {
        case AutoEventKind::Chat:
        case AutoEventKind::TeamChat:
            return ChatGroup;
        case AutoEventKind::Kill:
        case AutoEventKind::TeamKill:
            return KillGroup;
        case AutoEventKind::Connect:
        case AutoEventKind::Disconnect:
        case AutoEventKind::NameChange:
            return InfoGroup;
        case AutoEventKind::Vote:
            return VoteGroup;
        case AutoEventKind::Other:
            break;
    }
    return AnyGroup;
}

QString RuleEngine::problem(int rule) const {
    return rule >= 0 && rule < m_status.size() ? m_status[rule].problem : QString();
}

bool RuleEngine::active(int rule) const {
    return rule >= 0 && rule < m_status.size() && m_status[rule].active;
}

qint64 RuleEngine::lastFiredMs(int rule) const {
    return rule >= 0 && rule < m_status.size() ? m_status[rule].lastFiredMs : -1;
}

// The number is the one in the configured list. Steps are gathered over the whole ladder, each
// missing command named once; a rule that was not compiled gives an empty text, its reason being
// in problem() if there is one.
QString RuleEngine::inactiveReason(int rule, const CommandRights* rights) const {
    for (const Compiled& compiled : m_rules) {
        if (compiled.index != rule) {
            continue;
        }
        QStringList lacking;
        for (const AutoAction& action : compiled.actions) {
            const QString missing = autoaction::missingCommand(action, rights);
            if (!missing.isEmpty() && !lacking.contains(missing)) {
                lacking.append(missing);
            }
        }
        return lacking.isEmpty() ? QString() : lacksText(lacking);
    }
    return {};
}

RuleDecisions RuleEngine::onReceived(const QString& line, qint64 nowMs, const PlayerRoster& players,
                                     const CommandRights* rights) {
    if (m_rules.isEmpty() || !m_guard.active()) {
        return {};
    }
    // Every received line comes here; only those a rule matches cost an event of their own.
    qsizetype bodyStart = 0;
    const ConsoleKind headline = autoevent::headlineOf(line, &bodyStart);
    if (headline == ConsoleKind::Ordinary) {
        return {};
    }
    // The view points into m_body's storage and holds until that buffer is set again, so nothing
    // called with it may refill m_body.
    return decideOn(line, headline, m_body.setPlain(QStringView(line).sliced(bodyStart)), nowMs,
                    players, rights);
}

RuleDecisions RuleEngine::onDrawn(const QString& line, ConsoleKind headline, QStringView plainBody,
                                  qint64 nowMs, const PlayerRoster& players,
                                  const CommandRights* rights) {
    if (m_rules.isEmpty() || !m_guard.active() || headline == ConsoleKind::Ordinary) {
        return {};
    }
    // Most bodies have nothing to trim: two characters tell, without the call.
    const auto plainEdge = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x80; };
    // A blank, a control character or a character beyond ASCII at either end fails the quick test
    // and goes to trimmed(), which knows the wider set of blanks.
    const QStringView body =
        !plainBody.isEmpty() && plainEdge(plainBody.front()) && plainEdge(plainBody.back())
            ? plainBody
            : plainBody.trimmed();
    return decideOn(line, headline, m_body.set(body), nowMs, players, rights);
}

RuleDecisions RuleEngine::decideOn(const QString& line, ConsoleKind headline, std::string_view body,
                                   qint64 nowMs, const PlayerRoster& players,
                                   const CommandRights* rights) {
    collectFor(headline, body);
    if (m_matched.isEmpty()) {
        return {};
    }
    // Parsing waits until a rule is a candidate, since most lines have none. A line that does not
    // parse gives no decision, whatever its patterns found.
    const std::optional<AutoEvent> event = autoevent::parseReceived(line);
    return event ? decide(*event, nowMs, players, rights) : RuleDecisions{};
}

// True means there are candidates, not that something would fire: the event's kind, the guard and
// the players' counts are not looked at here.
bool RuleEngine::anyMatches(ConsoleKind headline, std::string_view body) {
    if (m_rules.isEmpty() || headline == ConsoleKind::Ordinary) {
        return false;
    }
    collectFor(headline, body);
    return !m_matched.isEmpty();
}

void RuleEngine::collectFor(ConsoleKind headline, std::string_view body) {
    switch (headline) {
        case ConsoleKind::Chat:
            collect(ChatGroup, chatMessage(body), body);
            break;
        case ConsoleKind::Kill:
            collect(KillGroup, body, body);
            break;
        case ConsoleKind::Info:
            collect(InfoGroup, body, body);
            break;
        case ConsoleKind::Vote:
            collect(VoteGroup, body, body);
            break;
        default:
            collect(AnyGroup, body, body);
            break;
    }
}

RuleDecisions RuleEngine::onEvent(const AutoEvent& event, qint64 nowMs, const PlayerRoster& players,
                                  const CommandRights* rights) {
    if (m_rules.isEmpty() || !m_guard.active()) {
        return {};
    }
    // Two buffers are needed because both views are in use at the same time; filling one buffer
    // twice would leave the first view pointing at the second text.
    collect(groupOf(event.kind), m_text.set(event.text), m_body.set(event.body));
    return decide(event, nowMs, players, rights);
}

void RuleEngine::collect(Group group, std::string_view text, std::string_view body) {
    m_matched.clear();
    const auto take = [this, body](const RuleSet& rules, std::string_view matched) {
        if (!rules.set.empty()) {
            rules.set.match(matched, m_found);
            for (const int pattern : std::as_const(m_found)) {
                m_matched.append(rules.owners[pattern]);
            }
        }
        if (rules.always.isEmpty()) {
            return;
        }
        // Marker numbers belong to one group, so the notes start again for each: -1 is not
        // searched yet, 0 is absent, 1 is present. Each marker is thus searched at most once per
        // scan, and always in the body, also when the patterns are tried on the chat message.
        m_hasMarker.assign(rules.markers.size(), -1);
        for (const Always& rule : rules.always) {
            if (rule.marker >= 0 && m_hasMarker[size_t(rule.marker)] < 0) {
                m_hasMarker[size_t(rule.marker)] =
                    std::search(body.begin(), body.end(),
                                rules.markers[size_t(rule.marker)]->search) != body.end();
            }
            if (rule.marker < 0 || m_hasMarker[size_t(rule.marker)] == 1) {
                m_matched.append(rule.compiled);
            }
        }
    };
    if (group == ChatGroup) {
        take(m_groups[ChatGroup], text);
        take(m_groups[AnyGroup], body);
    } else {
        take(m_groups[group], body);
    }
    // Pattern hits, always rules and the two groups of a chat line arrive mixed. Sorting brings
    // back the configured order, which decides the order of the effects and which rule reaches the
    // guard first.
    std::sort(m_matched.begin(), m_matched.end());
}

RuleDecisions RuleEngine::decide(const AutoEvent& event, qint64 nowMs, const PlayerRoster& players,
                                 const CommandRights* rights) {
    RuleDecisions out;
    // Lines remembered by apply() as the result of an action sent are dropped, so a rule is not
    // set off by its own output.
    if (m_matched.isEmpty() || m_guard.isEcho(event.body, nowMs)) {
        return out;
    }
    // A group's set holds the rules of several kinds; the event's own kind decides.
    QList<int> matched;
    for (const int compiled : std::as_const(m_matched)) {
        const std::optional<AutoEventKind>& kind = m_rules[compiled].kind;
        if (!kind || *kind == event.kind) {
            matched.append(compiled);
        }
    }
    if (matched.isEmpty()) {
        return out;
    }
    const Actor actor = resolve(event, players);
    for (const int compiled : std::as_const(matched)) {
        apply(compiled, event, actor, nowMs, rights, out);
    }
    return out;
}

RuleEngine::Actor RuleEngine::resolve(const AutoEvent& event, const PlayerRoster& players) const {
    Actor actor;
    // The prefixes keep a player named like another's GUID from sharing that player's state. An
    // event without an actor keeps the bare "n:", so such events count together within a rule.
    actor.key = QStringLiteral("n:") + event.actor;
    if (event.actor.isEmpty()) {
        return actor;
    }
    PlayerRoster::Found found = players.find(event.actor);
    // The later lookups run only while the name is unknown. A duplicate is a firm answer and is
    // kept, so that an action is not aimed at one of several players by guesswork.
    if (found.status == PlayerRoster::Status::Unknown && !event.lead.isEmpty()) {
        found = players.findLeading(event.lead, event.actorEnd);
    }
    // The list may already hold the new name when the name change is read.
    if (found.status == PlayerRoster::Status::Unknown && !event.newName.isEmpty()) {
        found = players.find(event.newName);
    }
    actor.status = found.status;
    if (found.player) {
        actor.record = found.player->record;
        actor.levelKnown = found.player->levelKnown;
        // Counting by GUID lets a player's count and ladder survive a change of name.
        if (!actor.record.Guid.isEmpty()) {
            actor.key = QStringLiteral("g:") + actor.record.Guid;
        }
    } else if (event.kind == AutoEventKind::Connect && event.slot >= 0 &&
               found.status == PlayerRoster::Status::Unknown) {
        // The list is polled only after a connect; the line itself names the slot.
        actor.status = PlayerRoster::Status::Unique;
        actor.record.Name = event.actor;
        actor.record.Slot = event.slot;
        // The connect line tells nothing of the level, so a rule with an exempt level will skip
        // its action for this player, while one without can act on the slot at once.
        actor.levelKnown = false;
    }
    return actor;
}

// Runs one rule for one event: exemption, counting, cooldown, reasons to skip, then the action.
// The order matters, since each stage decides how much of the player's state is changed before
// returning.
void RuleEngine::apply(int compiled, const AutoEvent& event, const Actor& actor, qint64 nowMs,
                       const CommandRights* rights, RuleDecisions& out) {
    const Compiled& rule = m_rules[compiled];
    const RuleConfig& config = rule.config;
    const bool found = actor.status == PlayerRoster::Status::Unique;
    // Returns before the state is touched, so an exempt player gathers no hits. An unknown level
    // does not exempt; it is dealt with below, when an action is due.
    if (found && actor.levelKnown && config.ExemptLevel >= 0 &&
        actor.record.Level >= config.ExemptLevel) {
        return;
    }
    QHash<QString, PlayerState>& states = m_states[compiled];
    // Done before the reference to the state is taken, because removing entries from the hash
    // would invalidate it. A player already tracked needs no new room.
    if (states.size() >= kMaxTracked && !states.contains(actor.key)) {
        forgetIdle(states);
    }
    PlayerState& state = states[actor.key];
    // The quiet time runs from the last match, not the last action, so it must be tested before
    // lastMatchMs is overwritten. With Forgive at 10, a gap of 600000 ms or more sends the player
    // back to the first step with no hits.
    if (config.Forgive > 0 && state.lastMatchMs >= 0 &&
        nowMs - state.lastMatchMs >= qint64(config.Forgive) * 60000) {
        state.ladder = 0;
        state.hits.clear();
    }
    state.lastMatchMs = nowMs;
    state.hits.push_back(nowMs);
    if (config.Within > 0) {
        // The hit just added has an age of 0, so the loop ends before the list is empty. With
        // Within at 10 and hits at 0, 4 and 11 seconds, the first is 11 seconds old and goes,
        // leaving a count of 2; a hit exactly 10 seconds old stays.
        while (nowMs - state.hits.front() > qint64(config.Within) * 1000) {
            state.hits.pop_front();
        }
    }
    if (qsizetype(state.hits.size()) < config.Times) {
        return;
    }

    RuleFiring firing;
    firing.rule = rule.index;
    firing.ruleName = rule.name;
    firing.atMs = nowMs;
    firing.actor = event.actor;
    firing.slot = found ? actor.record.Slot : -1;
    firing.line = event.body;
    firing.count = int(state.hits.size());
    // Past its end the ladder repeats its last action: with three actions and a ladder of 5, step
    // is 2, shown as step 3.
    const int step = std::min<int>(state.ladder, int(rule.actions.size()) - 1);
    firing.step = step + 1;
    // With Cooldown at 30, an action 29999 ms ago holds this one back and one 30000 ms ago does
    // not. The time is that of the last action done, since skipped ones do not set it.
    if (config.Cooldown > 0 && state.lastActionMs >= 0 &&
        nowMs - state.lastActionMs < qint64(config.Cooldown) * 1000) {
        // The lines stay counted: the next one after the cooldown acts.
        firing.held = true;
        firing.skipped = tr("cooldown");
        out.firings.append(firing);
        return;
    }
    // Cleared even if the action is skipped below, so with Times at 3 the next try needs three new
    // matches, while the ladder stays on the same step.
    state.hits.clear();

    const AutoAction& action = rule.actions[step];
    const QString who = event.actor.isEmpty() ? tr("(nobody)") : event.actor;
    // The first reason found is the one reported. A missing player comes first, as the tests of
    // level and rights say little about an action that has no target.
    if (autoaction::needsPlayer(action.word) && !found) {
        firing.skipped = event.actor.isEmpty() ? tr("the line names no player")
                         : actor.status == PlayerRoster::Status::Duplicate
                             ? tr("the name %1 is not unique in the player list").arg(who)
                             : tr("%1 is not in the player list").arg(who);
    } else if (found && !actor.levelKnown && config.ExemptLevel >= 0) {
        firing.skipped = tr("the admin level of %1 is not known yet").arg(who);
    } else if (const QString missing = autoaction::missingCommand(action, rights);
               !missing.isEmpty()) {
        firing.skipped = lacksText({missing});
    }
    BuiltAction built;
    if (firing.skipped.isEmpty()) {
        Placeholders values;
        values.name = event.actor;
        values.slot = found ? QString::number(actor.record.Slot) : QString();
        values.guid = found ? actor.record.Guid : QString();
        values.text = event.text;
        values.count = QString::number(firing.count);
        values.server = m_server;
        // Receives no record when the player was not found, which can happen here only for actions
        // that need none. It may still refuse, and its reason then joins the skipped ones.
        built = autoaction::build(action, rights, found ? &actor.record : nullptr, values);
        if (built.kind == BuiltAction::Kind::Skip) {
            firing.skipped = built.reason;
        }
    }
    if (firing.skipped.isEmpty() && built.kind == BuiltAction::Kind::Send) {
        // Asked last, and for sending alone: alerts and actions already skipped do not reach the
        // guard. The take that causes the pause is refused too, and it alone adds the alert.
        const AutomationGuard::Take take = m_guard.take(nowMs);
        if (take != AutomationGuard::Take::Go) {
            firing.skipped = tr("automation is paused");
            if (take == AutomationGuard::Take::JustPaused) {
                const QString text =
                    tr("Automation paused on %1: more than %2 automated actions in a minute. "
                       "It stays paused until you resume it.")
                        .arg(m_server)
                        .arg(AutomationGuard::kMaxActionsPerMinute);
                out.effects.append({AutoEffect::Kind::Alert, text, rule.name, {}, {}, -1});
            }
        }
    }
    if (!firing.skipped.isEmpty()) {
        const QString note = autoeffect::marked(
            rule.name,
            tr("%1 for %2 not done: %3").arg(actionWordName(action.word), who, firing.skipped));
        // The guard decides whether this note is due, which limits the notes; the firing is
        // reported either way.
        if (m_guard.noteDue(note, nowMs)) {
            out.effects.append({AutoEffect::Kind::Note, note, rule.name, {}, {}, -1});
        }
        out.firings.append(firing);
        return;
    }
    // Only an action taken moves the ladder: a player never warned is not kicked for it.
    ++state.ladder;
    // Set together with the ladder, only when the action goes out as an effect; the next cooldown
    // is measured from here.
    state.lastActionMs = nowMs;
    m_status[rule.index].lastFiredMs = nowMs;
    firing.action = built.text;
    const AutoEffect::Kind kind =
        built.kind == BuiltAction::Kind::Send ? AutoEffect::Kind::Send : AutoEffect::Kind::Alert;
    // The name from the player list is preferred to the one read from the line; without a unique
    // match the GUID is empty and the slot -1.
    out.effects.append({kind, built.text, rule.name, found ? actor.record.Name : event.actor,
                        found ? actor.record.Guid : QString(), firing.slot});
    if (kind == AutoEffect::Kind::Send) {
        // Gives decide() the texts by which it knows the returning lines; without them a rule
        // whose message matches its own pattern could fire again and again.
        m_guard.rememberEcho(built.echoTexts, nowMs);
    }
    out.firings.append(firing);
}

// Makes room by dropping at least half of the players, those whose last match is oldest, so the
// cost is not paid again at the next new player. The hash must not be empty, since the middle
// element is read.
void RuleEngine::forgetIdle(QHash<QString, PlayerState>& states) {
    QList<qint64> times;
    times.reserve(states.size());
    for (const PlayerState& state : std::as_const(states)) {
        times.append(state.lastMatchMs);
    }
    const auto middle = times.begin() + times.size() / 2;
    // Finds the middle time without a full sort. For 10, 20, 30 and 40 the cut is 30, and only 40
    // stays; times equal to the cut go as well, so players last seen at the same moment leave
    // together.
    std::nth_element(times.begin(), middle, times.end());
    const qint64 cut = *middle;
    states.removeIf([cut](const std::pair<const QString&, PlayerState&>& entry) {
        return entry.second.lastMatchMs <= cut;
    });
}
