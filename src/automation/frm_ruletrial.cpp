/*
 * Drives a dialog that tries one rule on stored logs and shows the firings as they come. showFor()
 * takes over the rule and resets the window, start() turns the widgets and the kept rule into a
 * query for the trial, and the trial answers through signals: hits go into the model, progress
 * into the bar, and the summary into onFinished(). The counts and step lines shown are read back
 * from the model, so hits must be appended before the text is refreshed.
 */
#include "automation/frm_ruletrial.h"

#include "history/log_files.h"
#include "platform/platform.h"
#include "platform/streamed_table_widgets.h"
#include "ui_frm_ruletrial.h"

Tfrm_RuleTrial::Tfrm_RuleTrial(const QString& logDir, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tfrm_RuleTrial>()), m_logDir(logDir) {
    ui->setupUi(this);
    setModal(false);
    // A member with a Qt parent is not deleted twice: members are destroyed before the dialog's
    // base class deletes its children, and the trial leaves the child list as it goes.
    m_trial.setParent(this);
    m_trial.setObjectName(QStringLiteral("ruleTrial"));
    ui->tbl_Hits->setModel(&m_model);
    streamedtable::prepare(ui->tbl_Hits, ui->dte_From, ui->dte_To);
    ui->tbl_Hits->setColumnWidth(RuleTrialModel::Date, 90);
    ui->tbl_Hits->setColumnWidth(RuleTrialModel::Time, 70);
    ui->tbl_Hits->setColumnWidth(RuleTrialModel::Player, 140);
    ui->tbl_Hits->setColumnWidth(RuleTrialModel::Step, 40);
    ui->tbl_Hits->setColumnWidth(RuleTrialModel::Done, 220);

    connect(ui->btn_Start, &QPushButton::clicked, this, &Tfrm_RuleTrial::start);
    connect(ui->btn_Stop, &QPushButton::clicked, this, &Tfrm_RuleTrial::stop);
    connect(&m_trial, &RuleTrial::hitsFound, this, [this](const QList<RuleTrialHit>& hits) {
        m_model.appendHits(hits);
        showSteps();
        ui->lbl_Status->setText(tr("%n firing(s)", nullptr, int(m_model.firings())));
    });
    connect(&m_trial, &RuleTrial::progressed, this, [this](qint64 done, qint64 total) {
        // Scaled to thousandths, so 3 of 12 gives 250; the test for a zero total avoids a division
        // by zero.
        ui->prg_Trial->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    });
    connect(&m_trial, &RuleTrial::finished, this, &Tfrm_RuleTrial::onFinished);
}

Tfrm_RuleTrial::~Tfrm_RuleTrial() {
    shutdown();
}

void Tfrm_RuleTrial::shutdown() {
    m_trial.shutdown();
}

void Tfrm_RuleTrial::showFor(const RuleConfig& rule, const QString& serverName,
                             const std::optional<QString>& commandList) {
    if (m_trial.running()) {
        m_trial.stop();
    }
    m_rule = rule;
    m_serverName = serverName;
    m_commandList = commandList;
    ui->lbl_Rule->setText(
        tr("Rule \"%1\": %2 matching \"%3\"").arg(rule.Name, rule.Event, rule.Match));
    m_model.clear();
    ui->txt_Steps->clear();
    ui->lbl_Status->clear();
    ui->prg_Trial->setValue(0);
    refreshServers();
    show();
    raise();
    activateWindow();
}

void Tfrm_RuleTrial::refreshServers() {
    // Read before the list is cleared, so the choice survives the refill; if its folder is gone,
    // findData() gives -1 and the first entry is taken.
    const QString chosen = ui->cmb_Server->currentData().toString();
    ui->cmb_Server->clear();
    ui->cmb_Server->addItem(tr("All servers"), QString());
    for (const QString& server : logfiles::servers(m_logDir)) {
        ui->cmb_Server->addItem(server, server);
    }
    const int index = ui->cmb_Server->findData(chosen);
    ui->cmb_Server->setCurrentIndex(index < 0 ? 0 : index);
}

void Tfrm_RuleTrial::setRunning(bool running) {
    ui->btn_Start->setEnabled(!running);
    ui->btn_Stop->setEnabled(running);
}

void Tfrm_RuleTrial::start() {
    RuleTrialQuery query;
    query.logDir = m_logDir;
    query.logFolder = ui->cmb_Server->currentData().toString();
    query.serverName = m_serverName;
    query.rules = {m_rule};
    query.from = ui->dte_From->date();
    query.to = ui->dte_To->date();
    query.commandList = m_commandList;
    // Equal dates pass and mean a single day. The check comes before anything is cleared, so a
    // refused period leaves the earlier results on screen.
    if (query.from.isValid() && query.to.isValid() && query.from > query.to) {
        Platform::instance().messageBox(windowTitle(), tr("The period ends before it begins."),
                                        Platform::Icon::Warning);
        return;
    }
    m_model.clear();
    ui->txt_Steps->clear();
    ui->prg_Trial->setValue(0);
    ui->lbl_Status->setText(tr("Trying..."));
    // Switched before the trial starts, so that a finish reported at once would still leave the
    // buttons as onFinished() sets them.
    setRunning(true);
    m_trial.start(query);
}

void Tfrm_RuleTrial::stop() {
    m_trial.stop();
}

void Tfrm_RuleTrial::showSteps() {
    ui->txt_Steps->setPlainText(m_model.stepLines().join(QLatin1Char('\n')));
}

void Tfrm_RuleTrial::onFinished(const RuleTrialSummary& summary) {
    setRunning(false);
    showSteps();
    // The text grows from the inside out: 5 firings become "5 firing(s)", then "5 firing(s) in 3
    // file(s)", then the note on pauses if there were some. A cancelled trial keeps its bar where
    // it stopped.
    QString text = tr("%n firing(s)", nullptr, int(m_model.firings()));
    if (summary.cancelled) {
        text = tr("Stopped: %1").arg(text);
    } else {
        ui->prg_Trial->setValue(ui->prg_Trial->maximum());
        text = tr("%1 in %n file(s)", nullptr, summary.files).arg(text);
        if (summary.pauses > 0) {
            text +=
                tr("; the cap would have paused automation %n time(s)", nullptr, summary.pauses);
        }
    }
    if (!summary.problems.isEmpty()) {
        // Problems replace the counts instead of joining them, one to a line.
        text = summary.problems.join(QLatin1Char('\n'));
    }
    ui->lbl_Status->setText(text);
    if (!summary.error.isEmpty()) {
        Platform::instance().postMessageBox(windowTitle(), summary.error, Platform::Icon::Warning);
    }
    emit trialFinished(summary);
}
