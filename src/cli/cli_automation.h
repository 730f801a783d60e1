// --automation: the window program's rules and schedules run in the terminal client, on the
// session's player list and rights, as a server page runs them. Its lines ("[auto: ...] ...")
// go into the console (shown and logged), its alerts to standard error.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "automation/automation_config.h"
#include "settings/records.h"

class AutomationAgent;
class AutomationClock;
class CliSession;

class CliAutomation : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<void(const QByteArray&)>;

    // `serverName`: the saved server's name the rules' Servers lists are matched against (empty
    // for a HOST:PORT not saved). `echo`, when set, also gets every line automation writes (for
    // a run that shows no console); `alerts` gets the alerts. `clock` null: the machine's.
    CliAutomation(CliSession& session, const AutomationConfig& config, const QString& serverName,
                  Writer echo, Writer alerts, const AutomationClock* clock = nullptr,
                  QObject* parent = nullptr);
    ~CliAutomation() override;

    AutomationAgent& agent() { return *m_agent; }
    // "Automation: 2 rules and 1 schedule for Main." or what keeps them from running.
    QString summary() const;

private:
    void write(const QString& line);

    CliSession& m_session;
    Writer m_echo;
    Writer m_alerts;
    std::unique_ptr<AutomationAgent> m_agent;
};

// The saved server's name for a target, empty when it is not a saved server.
QString savedServerName(const ServerList& servers, const QString& host, int port,
                        const QString& user);
