// The rule editor's "Try on past logs": one rule run over the daily logs of a chosen period on a
// worker, its firings streaming into a table with the counts per ladder step; nothing is sent.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "automation/rule_trial.h"
#include "automation/rule_trial_model.h"

namespace Ui {
class Tfrm_RuleTrial;
}

class Tfrm_RuleTrial : public QDialog {
    Q_OBJECT
public:
    // `logDir`: the folder holding one log folder per server (AppPaths::logDir).
    explicit Tfrm_RuleTrial(const QString& logDir, QWidget* parent = nullptr);
    ~Tfrm_RuleTrial() override;

    // Shows the window for `rule` as the editor holds it now. `serverName` is the saved server
    // the rule would see; `commandList` the account's commands (none: every command held).
    void showFor(const RuleConfig& rule, const QString& serverName,
                 const std::optional<QString>& commandList);
    void start();
    void stop();
    bool running() const { return m_trial.running(); }
    // Stops the worker, briefly waited for; for the program's exit.
    void shutdown();

    const RuleTrialModel& results() const { return m_model; }

signals:
    void trialFinished(const RuleTrialSummary& summary);

private:
    void refreshServers();
    void setRunning(bool running);
    void showSteps();
    void onFinished(const RuleTrialSummary& summary);

    std::unique_ptr<Ui::Tfrm_RuleTrial> ui;
    QString m_logDir;
    RuleConfig m_rule;
    QString m_serverName;
    std::optional<QString> m_commandList;
    RuleTrial m_trial;
    RuleTrialModel m_model;
};
