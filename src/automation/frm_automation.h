// The window "Automation": the rules and schedules with their switches and their state on a
// server page, their editors, "Run now" and "Skip next", the pause over all automation, and the
// rule's trial on past logs. What it shows and changes lives in AutomationStateModel.
#pragma once

#include <QDialog>
#include <memory>

#include "automation/automation_state_model.h"
#include "automation/automation_tables.h"

namespace Ui {
class Tfrm_Automation;
}
class QListWidget;
class Tfrm_RuleTrial;

class Tfrm_Automation : public QDialog {
    Q_OBJECT
public:
    // `logDir` holds the daily logs the trial reads.
    Tfrm_Automation(AutomationStateModel& model, const QString& logDir, QWidget* parent = nullptr);
    ~Tfrm_Automation() override;

    // Shows the window with the edits started afresh from what is saved, looking at `shown`'s
    // page (null: as it was).
    void showFor(AutomationAgent* shown);
    // The pages offered in the server selector, read afresh from the model.
    void refreshPages();
    // The trial's window, made at its first use.
    Tfrm_RuleTrial* trialWindow() const { return m_trial; }
    // Stops a running trial; for the program's exit.
    void shutdown();

    int currentRule() const;
    int currentSchedule() const;
    void selectRule(int rule);
    void selectSchedule(int schedule);

    // Save and Cancel, as the buttons do them.
    bool saveClick();
    void cancelClick();

private:
    void loadRule();
    void storeRule();
    void loadSchedule();
    void storeSchedule();
    void showState();
    void showMatchState();
    void showActionState();
    void showLineState();
    void tryRule();
    void addStep(QListWidget* list, const QString& text);
    static void moveStep(QListWidget* list, int by);
    static QStringList steps(const QListWidget* list);
    static void setSteps(QListWidget* list, const QStringList& steps);
    void refreshButtons();

    std::unique_ptr<Ui::Tfrm_Automation> ui;
    AutomationStateModel& m_model;
    QString m_logDir;
    AutomationRulesTable m_rules;
    AutomationSchedulesTable m_schedules;
    Tfrm_RuleTrial* m_trial = nullptr;
    // While an entry is put into its editor, the editor's signals change nothing.
    bool m_loading = false;
};
