// A server page's automation: feeds the page's received lines, player list and rights to the
// rule and schedule engines, and carries out what they decide through the page's session,
// console and alerts.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "automation/auto_event.h"
#include "automation/automation_clock.h"
#include "automation/automation_config.h"
#include "automation/automation_guard.h"
#include "automation/rule_engine.h"
#include "automation/schedule_engine.h"

class CommandRights;
class LineSender;
class PlayerList;

class AutomationAgent : public QObject {
    Q_OBJECT
public:
    using ConsoleWriter = std::function<void(const QString& line)>;
    // Takes a notification entry's caption ("[12:00:00] Event: ...").
    using AlertRaiser = std::function<void(const QString& caption)>;

    // Schedules are looked at this often.
    static constexpr int kTickMs = 1000;

    // `clock` null: the machine's clock. Everything given must outlive the agent.
    AutomationAgent(LineSender& sender, const CommandRights& rights, const PlayerList& players,
                    ConsoleWriter writeConsole, AlertRaiser raiseAlert,
                    const AutomationClock* clock = nullptr, QObject* parent = nullptr);

    // The saved server's name the page is connected to: rules and schedules for other servers
    // stay out, and {server} stands for it. Takes the configuration again.
    void setServerName(const QString& name);
    QString serverName() const { return m_server; }
    // The key the player's history keeps this server under ("host:port"), asked at each action:
    // the page may connect elsewhere later.
    void setServerKeyProvider(std::function<QString()> provider) {
        m_serverKey = std::move(provider);
    }
    // Where the page's console tells the kind and plain text of the line it has just drawn
    // (ConsolePipeline::lastDrawn): the rules then need not look for them again.
    using DrawnLookup =
        std::function<bool(const QString& line, ConsoleKind* kind, QStringView* plainBody)>;
    void setDrawnLookup(DrawnLookup lookup) { m_drawn = std::move(lookup); }
    // Rules and schedules anew; what the rules had counted is forgotten.
    void setConfig(const AutomationConfig& config);

    // A line the add-on sent, as the session hands it to the console; never one of the
    // program's own (echoes of commands, notices), which must not trigger a rule.
    void lineReceived(const QString& line);
    // Runs what is due in the schedules; the agent's timer calls it every kTickMs.
    void tick();

    void runNow(int schedule);
    void setSkipNext(int schedule, bool skip);
    // The one switch over this page's automation.
    void setSwitchedOff(bool off);
    bool switchedOff() const { return m_guard.switchedOff(); }
    // Paused by the cap on actions a minute, until resume().
    bool capPaused() const { return m_guard.capPaused(); }
    void resume();

    const RuleEngine& rules() const { return m_rules; }
    const ScheduleEngine& schedules() const { return m_schedules; }
    const PlayerRoster& roster() const { return m_roster; }
    const AutomationConfig& config() const { return m_config; }
    const CommandRights& rights() const { return m_rights; }
    const AutomationClock& clock() const { return m_clock; }
    // Connected and logged in: schedules run, rules act.
    bool isOnline() const { return online(); }
    // Whether the rule or schedule of the configuration applies to this page's server.
    bool ruleApplies(int rule) const;
    bool scheduleApplies(int schedule) const;

signals:
    // A line went out (after its "[auto: ...]" line was written): the player's history takes
    // the ones about a player. `effect` holds the rule's or schedule's name, the line and the
    // player (name, GUID, slot); `serverKey` is the history's key, `serverName` the saved
    // server's name, `atMs` the moment it went out.
    void actionTaken(const AutoEffect& effect, const QString& serverKey, const QString& serverName,
                     qint64 atMs);
    // Paused, resumed, switched, or a rule or schedule acted: the window's state follows.
    void stateChanged();

private:
    bool online() const;
    ScheduleContext context() const;
    void carryOut(const QList<AutoEffect>& effects);
    void takePlayers();

    LineSender& m_sender;
    const CommandRights& m_rights;
    const PlayerList& m_players;
    ConsoleWriter m_writeConsole;
    AlertRaiser m_raiseAlert;
    SystemClock m_systemClock;
    const AutomationClock& m_clock;

    QString m_server;
    std::function<QString()> m_serverKey;
    DrawnLookup m_drawn;
    AutomationConfig m_config;
    AutomationGuard m_guard;
    RuleEngine m_rules{m_guard};
    ScheduleEngine m_schedules{m_guard};
    PlayerRoster m_roster;
    QTimer m_timer;
};
