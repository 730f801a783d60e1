// What the window "Automation" shows and edits, without the window: the configuration being
// edited beside the one saved and live, the switches (which act at once), and each rule's and
// schedule's state on the page looked at.
#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "automation/automation_agent.h"
#include "automation/automation_config.h"

class AutomationStateModel : public QObject {
    Q_OBJECT
public:
    explicit AutomationStateModel(QObject* parent = nullptr);

    // The configuration file the automation is saved in.
    void setIniPath(const QString& path) { m_iniPath = path; }
    QString iniPath() const { return m_iniPath; }
    // Reads the file's automation as saved and live (handed to every agent); false with
    // `error` when the file cannot be read.
    bool load(QString* error = nullptr);
    // The configuration as saved and live, and the editing starts again from it.
    void setSaved(const AutomationConfig& config);
    const AutomationConfig& saved() const { return m_saved; }
    const AutomationConfig& edited() const { return m_edited; }
    bool modified() const { return m_edited != m_saved; }

    // The pages' agents: each gets the saved configuration. `label` names its page.
    void addAgent(AutomationAgent* agent, const QString& label);
    void setAgentLabel(AutomationAgent* agent, const QString& label);
    int agentCount() const { return int(m_agents.size()); }
    QString agentLabel(int index) const;
    AutomationAgent* agentAt(int index) const;
    // The page whose state is shown; null for none.
    void setShownAgent(AutomationAgent* agent);
    AutomationAgent* shownAgent() const { return m_shown; }

    // Editing: nothing goes live before save().
    int addRule();
    void removeRule(int rule);
    void setRule(int rule, const RuleConfig& config);
    int addSchedule();
    void removeSchedule(int schedule);
    void setSchedule(int schedule, const ScheduleConfig& config);

    // The switches act at once on every page and are saved, each on its own: an entry edited
    // but not saved keeps its switch for save().
    void setRuleEnabled(int rule, bool on);
    void setScheduleEnabled(int schedule, bool on);
    void setPaused(bool on);

    // Writes the edited configuration into the file (its sections only) and hands it to every
    // page. False with `error` when the file cannot be written; nothing goes live then.
    bool save(QString* error = nullptr);
    // Drops the edits.
    void revert();

    // Whether the edited entry is the one live (saved unchanged): only then it has a state.
    bool ruleLive(int rule) const;
    bool scheduleLive(int schedule) const;
    // The shown page's state of an entry: "active", "off", "not for this server", "paused",
    // "inactive: your account lacks !kick", a problem, "not saved yet".
    QString ruleState(int rule) const;
    QString scheduleState(int schedule) const;
    // Local times ("2024-06-08 12:00:00"); empty for never or none.
    QString ruleLastFired(int rule) const;
    QString scheduleNextRun(int schedule) const;
    QString scheduleLastRun(int schedule) const;
    bool skipNext(int schedule) const;
    // "every 20 min", "at 04:00 (Mon,Sat)".
    static QString scheduleWhen(const ScheduleConfig& config);

    // Why the shown page's automation is paused by the cap; empty when it is not.
    QString capText() const;
    void resume();
    // A live schedule on the shown page; false when it is not live there.
    bool runNow(int schedule);
    bool setSkipNext(int schedule, bool skip);

    // "The pattern is valid." or why not, for the editor's live message.
    static QString patternMessage(const QString& pattern, bool* valid = nullptr);

signals:
    // Entries added, removed, edited or switched.
    void configChanged();
    // The shown page's state moved on (fired, ran, paused), or another page is shown.
    void stateChanged();
    // A switch could not be saved.
    void saveFailed(const QString& error);

private:
    void pushToAgents();
    bool writeSaved(QString* error);
    QString timeText(qint64 ms) const;
    // An entry's state, in the order a user asks why it does not act; `applies`, `problem` and
    // `inactive` are asked only with a page shown.
    QString entryState(bool live, bool enabled, const std::function<bool()>& applies,
                       const std::function<QString()>& problem,
                       const std::function<QString()>& inactive) const;

    QString m_iniPath;
    AutomationConfig m_saved;
    AutomationConfig m_edited;
    struct Agent {
        QPointer<AutomationAgent> agent;
        QString label;
    };
    QList<Agent> m_agents;
    QPointer<AutomationAgent> m_shown;
};
