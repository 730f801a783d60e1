/*
 * Connects the widgets of the automation dialog to the state model, which holds the edited rules
 * and schedules. Selecting a row loads that entry into its editor; a change in the editor runs
 * storeRule or storeSchedule, which writes the fields back to the model, and the model's signals
 * bring showState to refresh title, cap and buttons. Setting widgets from code fires many of the
 * same signals as a user's edit, so the loaders raise m_loading and the handlers that write to the
 * model check it. Edits stay in the model until saveClick saves them or cancelClick and showFor
 * revert them.
 */
#include "automation/frm_automation.h"

#include <QHeaderView>
#include <QPushButton>

#include "automation/auto_actions.h"
#include "automation/automation_agent.h"
#include "automation/frm_ruletrial.h"
#include "platform/platform.h"
#include "session/command_rights.h"
#include "ui_frm_automation.h"

namespace {

// Each word is both the text and the data of its combo entry. loadRule searches for the lower-case
// form of a rule's event, so a word added here must be lower case to be found.
const char* const kEvents[] = {"chat",       "teamchat",   "kill", "teamkill", "connect",
                               "disconnect", "namechange", "vote", "any"};

void setupTable(QTableView* table, QAbstractItemModel* model) {
    table->setModel(model);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 160);
}

// A step's problem, for the line under its list.
QString stepMessage(const QString& text) {
    // An empty result means that there is nothing to report, both for blank text and for a step
    // that parses without a problem.
    if (text.isEmpty()) {
        return {};
    }
    const QString problem = autoaction::parse(text).problem;
    return problem.isEmpty()
               ? QString()
               : QCoreApplication::translate("Automation", "%1: %2").arg(text, problem);
}

}  // namespace

Tfrm_Automation::Tfrm_Automation(AutomationStateModel& model, const QString& logDir,
                                 QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::Tfrm_Automation>()),
      m_model(model),
      m_logDir(logDir),
      m_rules(model),
      m_schedules(model) {
    ui->setupUi(this);
    setModal(false);
    // The models go in before the connections below, because setModel gives a view a new selection
    // model and currentRowChanged is connected on that object.
    setupTable(ui->tbl_Rules, &m_rules);
    setupTable(ui->tbl_Schedules, &m_schedules);
    // Filled before currentIndexChanged is connected to storeRule: the first item added to an
    // empty combo box becomes current and fires that signal.
    for (const char* event : kEvents) {
        ui->cmb_RuleEvent->addItem(QLatin1String(event), QLatin1String(event));
    }
    for (QListWidget* list : {ui->lst_RuleActions, ui->lst_Lines}) {
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
    }

    connect(ui->btns_Automation->button(QDialogButtonBox::Save), &QPushButton::clicked, this,
            &Tfrm_Automation::saveClick);
    connect(ui->btns_Automation->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &Tfrm_Automation::cancelClick);
    // The item's data is the agent's index in the model, which can differ from the position in the
    // combo box because refreshPages leaves out empty slots.
    connect(ui->cmb_Server, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading) {
            m_model.setShownAgent(m_model.agentAt(ui->cmb_Server->itemData(index).toInt()));
        }
    });
    // showState also sets this box, under m_loading, so that showing the pause does not set it
    // again.
    connect(ui->chk_PauseAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading) {
            m_model.setPaused(on);
        }
    });
    connect(ui->btn_Resume, &QPushButton::clicked, &m_model, &AutomationStateModel::resume);
    connect(&m_model, &AutomationStateModel::stateChanged, this, &Tfrm_Automation::showState);
    connect(&m_model, &AutomationStateModel::configChanged, this, &Tfrm_Automation::showState);
    connect(&m_model, &AutomationStateModel::saveFailed, this, [this](const QString& error) {
        ui->lbl_Status->setText(tr("The switch acts now but could not be saved: %1").arg(error));
    });

    // Rules.
    connect(ui->tbl_Rules->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tfrm_Automation::loadRule);
    connect(ui->btn_AddRule, &QPushButton::clicked, this,
            [this] { selectRule(m_model.addRule()); });
    // The selection stays on the same row or falls back to the new last one: removing row 2 of 3
    // selects min(2, 1) = 1. Removing the sole rule gives -1, and selectRule then loads an empty,
    // disabled editor.
    connect(ui->btn_RemoveRule, &QPushButton::clicked, this, [this] {
        const int rule = currentRule();
        m_model.removeRule(rule);
        selectRule(std::min(rule, int(m_model.edited().rules.size()) - 1));
    });
    connect(ui->chk_RuleEnabled, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading) {
            m_model.setRuleEnabled(currentRule(), on);
        }
    });
    // textEdited fires for typing but not for setText, while textChanged below fires for both, so
    // the pattern's state also follows a rule being loaded.
    for (QLineEdit* edit : {ui->edt_RuleName, ui->edt_RuleServers, ui->edt_RuleMatch}) {
        connect(edit, &QLineEdit::textEdited, this, &Tfrm_Automation::storeRule);
    }
    connect(ui->edt_RuleMatch, &QLineEdit::textChanged, this, &Tfrm_Automation::showMatchState);
    connect(ui->cmb_RuleEvent, &QComboBox::currentIndexChanged, this, &Tfrm_Automation::storeRule);
    // valueChanged also fires when loadRule sets a value; storeRule returns early then because
    // m_loading is up.
    for (QSpinBox* spin : {ui->spn_RuleTimes, ui->spn_RuleWithin, ui->spn_RuleExempt,
                           ui->spn_RuleCooldown, ui->spn_RuleForgive}) {
        connect(spin, &QSpinBox::valueChanged, this, &Tfrm_Automation::storeRule);
    }
    connect(ui->lst_RuleActions, &QListWidget::itemChanged, this, &Tfrm_Automation::storeRule);
    connect(ui->lst_RuleActions, &QListWidget::currentRowChanged, this,
            &Tfrm_Automation::showActionState);
    connect(ui->btn_AddAction, &QPushButton::clicked, this,
            [this] { addStep(ui->lst_RuleActions, QStringLiteral("warn ")); });
    // Deleting an item takes it out of its list, and deleting null when no item is current does
    // nothing. Removing or moving an item does not fire itemChanged, so these handlers store the
    // rule themselves.
    connect(ui->btn_RemoveAction, &QPushButton::clicked, this, [this] {
        delete ui->lst_RuleActions->currentItem();
        storeRule();
    });
    connect(ui->btn_ActionUp, &QPushButton::clicked, this, [this] {
        moveStep(ui->lst_RuleActions, -1);
        storeRule();
    });
    connect(ui->btn_ActionDown, &QPushButton::clicked, this, [this] {
        moveStep(ui->lst_RuleActions, 1);
        storeRule();
    });
    connect(ui->btn_TryRule, &QPushButton::clicked, this, &Tfrm_Automation::tryRule);

    // Schedules.
    connect(ui->tbl_Schedules->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tfrm_Automation::loadSchedule);
    connect(ui->btn_AddSchedule, &QPushButton::clicked, this,
            [this] { selectSchedule(m_model.addSchedule()); });
    // Falls back to the new last row in the same way as removing a rule does.
    connect(ui->btn_RemoveSchedule, &QPushButton::clicked, this, [this] {
        const int schedule = currentSchedule();
        m_model.removeSchedule(schedule);
        selectSchedule(std::min(schedule, int(m_model.edited().schedules.size()) - 1));
    });
    connect(ui->chk_ScheduleEnabled, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading) {
            m_model.setScheduleEnabled(currentSchedule(), on);
        }
    });
    for (QLineEdit* edit : {ui->edt_ScheduleName, ui->edt_ScheduleServers, ui->edt_At, ui->edt_Days,
                            ui->edt_WarnMinutes, ui->edt_WarnText}) {
        connect(edit, &QLineEdit::textEdited, this, &Tfrm_Automation::storeSchedule);
    }
    for (QSpinBox* spin : {ui->spn_Every, ui->spn_MinPlayers, ui->spn_MaxPlayers}) {
        connect(spin, &QSpinBox::valueChanged, this, &Tfrm_Automation::storeSchedule);
    }
    // One of the two radio buttons is enough here, since storeSchedule reads the mode from
    // rad_Every alone.
    connect(ui->rad_Every, &QRadioButton::toggled, this, &Tfrm_Automation::storeSchedule);
    connect(ui->lst_Lines, &QListWidget::itemChanged, this, &Tfrm_Automation::storeSchedule);
    connect(ui->lst_Lines, &QListWidget::currentRowChanged, this, &Tfrm_Automation::showLineState);
    connect(ui->btn_AddLine, &QPushButton::clicked, this,
            [this] { addStep(ui->lst_Lines, QStringLiteral("say ")); });
    // As with the actions, removing or moving a line does not fire itemChanged, so the schedule is
    // stored by hand.
    connect(ui->btn_RemoveLine, &QPushButton::clicked, this, [this] {
        delete ui->lst_Lines->currentItem();
        storeSchedule();
    });
    connect(ui->btn_LineUp, &QPushButton::clicked, this, [this] {
        moveStep(ui->lst_Lines, -1);
        storeSchedule();
    });
    connect(ui->btn_LineDown, &QPushButton::clicked, this, [this] {
        moveStep(ui->lst_Lines, 1);
        storeSchedule();
    });
    connect(ui->btn_RunNow, &QPushButton::clicked, this, [this] {
        if (!m_model.runNow(currentSchedule())) {
            ui->lbl_Status->setText(
                tr("Save the schedule first: \"Run now\" runs it as saved, on the page shown."));
        }
    });
    // refreshButtons sets this button to the model's answer under m_loading; without the check
    // that would count as a click and set the skip again.
    connect(ui->btn_SkipNext, &QPushButton::toggled, this, [this](bool on) {
        if (!m_loading && !m_model.setSkipNext(currentSchedule(), on)) {
            ui->lbl_Status->setText(tr("Save the schedule first: only a saved one can skip."));
        }
    });

    // The pages come first so that the selector shows the model's current page; the two selections
    // at the end fill the editors, or leave them disabled when a list is empty.
    refreshPages();
    showState();
    selectRule(0);
    selectSchedule(0);
}

// The trial window is a child of this dialog and is deleted by the base class's destructor, after
// this class's own members are gone. It is therefore shut down here, while they still exist.
Tfrm_Automation::~Tfrm_Automation() {
    shutdown();
}

// Without a first use of the trial there is no window and nothing to stop.
void Tfrm_Automation::shutdown() {
    if (m_trial) {
        m_trial->shutdown();
    }
}

// Reverting comes first, so that the pages and editors below are filled from the reverted
// configuration. Unsaved edits are dropped, even if the window is already open.
void Tfrm_Automation::showFor(AutomationAgent* shown) {
    m_model.revert();
    refreshPages();
    if (shown) {
        for (int i = 0; i < ui->cmb_Server->count(); ++i) {
            if (m_model.agentAt(ui->cmb_Server->itemData(i).toInt()) == shown) {
                ui->cmb_Server->setCurrentIndex(i);
            }
        }
        // setCurrentIndex fires nothing when the index is already the current one, and the loop
        // finds nothing if the agent is not among the pages. The page is therefore also set
        // directly.
        m_model.setShownAgent(shown);
    }
    // Keeps the row selected before, or takes the first one when nothing was selected.
    selectRule(std::max(currentRule(), 0));
    selectSchedule(std::max(currentSchedule(), 0));
    ui->lbl_Status->clear();
    show();
    raise();
    activateWindow();
}

// Clearing and refilling the combo box changes its current index several times; m_loading keeps
// those changes from switching the model's shown agent.
void Tfrm_Automation::refreshPages() {
    m_loading = true;
    ui->cmb_Server->clear();
    int current = -1;
    for (int i = 0; i < m_model.agentCount(); ++i) {
        AutomationAgent* agent = m_model.agentAt(i);
        if (!agent) {
            continue;
        }
        // With agents in slots 0 and 2 and slot 1 empty, the combo positions 0 and 1 carry the
        // data 0 and 2.
        ui->cmb_Server->addItem(m_model.agentLabel(i), i);
        if (agent == m_model.shownAgent()) {
            current = ui->cmb_Server->count() - 1;
        }
    }
    // Stays -1, with no page selected, when the shown agent is not among those added.
    ui->cmb_Server->setCurrentIndex(current);
    m_loading = false;
}

// Gives -1 when no row is current; the loaders and storers check for it before they index the
// configuration.
int Tfrm_Automation::currentRule() const {
    const QModelIndex index = ui->tbl_Rules->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int Tfrm_Automation::currentSchedule() const {
    const QModelIndex index = ui->tbl_Schedules->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// An index out of range leaves the table's selection as it is and just reloads the editor.
void Tfrm_Automation::selectRule(int rule) {
    if (rule >= 0 && rule < m_rules.rowCount()) {
        ui->tbl_Rules->setCurrentIndex(m_rules.index(rule, 0));
    }
    // Called even though a changed row already loads through currentRowChanged: after a removal or
    // a revert the same row number can hold another rule, and then no signal comes.
    loadRule();
}

void Tfrm_Automation::selectSchedule(int schedule) {
    if (schedule >= 0 && schedule < m_schedules.rowCount()) {
        ui->tbl_Schedules->setCurrentIndex(m_schedules.index(schedule, 0));
    }
    loadSchedule();
}

// The result tells a caller whether the save worked; on failure the edits stay in the model and
// the window stays open.
bool Tfrm_Automation::saveClick() {
    QString error;
    if (!m_model.save(&error)) {
        Platform::instance().messageBox(windowTitle(),
                                        tr("The automation could not be saved: %1").arg(error),
                                        Platform::Icon::Error);
        return false;
    }
    ui->lbl_Status->setText(tr("Saved; every server page runs it now."));
    return true;
}

// The row does not change by reverting, so both editors are reloaded by hand. Otherwise they would
// still show the dropped values when the window is next opened.
void Tfrm_Automation::cancelClick() {
    m_model.revert();
    loadRule();
    loadSchedule();
    hide();
}

// --- the rule editor --------------------------------------------------------------------------

void Tfrm_Automation::loadRule() {
    // With no rule selected, or a row beyond the list, the editor is disabled and filled with the
    // defaults of RuleConfig, so no removed rule's values remain visible.
    const int rule = currentRule();
    const bool has = rule >= 0 && rule < m_model.edited().rules.size();
    ui->grp_Rule->setEnabled(has);
    ui->btn_RemoveRule->setEnabled(has);
    const RuleConfig config = has ? m_model.edited().rules[rule] : RuleConfig();
    // From here to the reset below storeRule must not run: it would read widgets that are half
    // old, half new, and write that mix into the rule.
    m_loading = true;
    ui->edt_RuleName->setText(config.Name);
    ui->chk_RuleEnabled->setChecked(config.Enabled);
    ui->edt_RuleServers->setText(config.Servers);
    int event = ui->cmb_RuleEvent->findData(config.Event.trimmed().toLower());
    if (event < 0 && !config.Event.isEmpty()) {
        // A word this version does not know stays as written; the state names it.
        ui->cmb_RuleEvent->addItem(config.Event, config.Event);
        event = ui->cmb_RuleEvent->count() - 1;
    }
    // An empty event shows as the first entry, "chat". The rule itself keeps its empty event until
    // some edit stores the whole editor.
    ui->cmb_RuleEvent->setCurrentIndex(std::max(event, 0));
    ui->edt_RuleMatch->setText(config.Match);
    ui->spn_RuleTimes->setValue(config.Times);
    ui->spn_RuleWithin->setValue(config.Within);
    ui->spn_RuleExempt->setValue(config.ExemptLevel);
    ui->spn_RuleCooldown->setValue(config.Cooldown);
    ui->spn_RuleForgive->setValue(config.Forgive);
    setSteps(ui->lst_RuleActions, config.Actions);
    m_loading = false;
    // Called by hand, as textChanged stays silent when the new pattern equals the old one and
    // setSteps blocks the list's signals.
    showMatchState();
    showActionState();
}

// Writes the whole editor back at any change of a field. The bounds check covers the case of no
// current row and a row the configuration no longer has.
void Tfrm_Automation::storeRule() {
    const int rule = currentRule();
    if (m_loading || rule < 0 || rule >= m_model.edited().rules.size()) {
        return;
    }
    // Starts from the model's copy, so what is not read from the editor here keeps its value, such
    // as Enabled, which goes through setRuleEnabled instead.
    RuleConfig config = m_model.edited().rules[rule];
    config.Name = ui->edt_RuleName->text();
    config.Servers = ui->edt_RuleServers->text();
    // The item's data is stored, which for an unknown event is the word exactly as it was written.
    config.Event = ui->cmb_RuleEvent->currentData().toString();
    config.Match = ui->edt_RuleMatch->text();
    config.Times = ui->spn_RuleTimes->value();
    config.Within = ui->spn_RuleWithin->value();
    config.ExemptLevel = ui->spn_RuleExempt->value();
    config.Cooldown = ui->spn_RuleCooldown->value();
    config.Forgive = ui->spn_RuleForgive->value();
    config.Actions = steps(ui->lst_RuleActions);
    m_model.setRule(rule, config);
    showActionState();
}

// An invalid pattern turns the message red; an empty style sheet brings back the normal colour.
void Tfrm_Automation::showMatchState() {
    bool valid = true;
    ui->lbl_RuleMatchState->setText(
        AutomationStateModel::patternMessage(ui->edt_RuleMatch->text(), &valid));
    ui->lbl_RuleMatchState->setStyleSheet(valid ? QString() : QStringLiteral("color: #b00000;"));
}

// Lists the problem of each action that does not parse, one per line. An empty list is a problem
// here, whereas showLineState does not report a schedule without lines.
void Tfrm_Automation::showActionState() {
    QStringList problems;
    const QStringList actions = steps(ui->lst_RuleActions);
    for (const QString& action : actions) {
        if (const QString message = stepMessage(action); !message.isEmpty()) {
            problems.append(message);
        }
    }
    if (actions.isEmpty()) {
        problems.append(tr("A rule needs at least one action."));
    }
    ui->lbl_ActionState->setText(problems.isEmpty()
                                     ? tr("One action a firing, the last one repeating.")
                                     : problems.join(QLatin1Char('\n')));
}

// Tries the rule as it stands in the editor, saved or not. The trial window is made once, owned by
// this dialog, and used again for later trials.
void Tfrm_Automation::tryRule() {
    const int rule = currentRule();
    if (rule < 0 || rule >= m_model.edited().rules.size()) {
        return;
    }
    if (!m_trial) {
        m_trial = new Tfrm_RuleTrial(m_logDir, this);
        m_trial->setObjectName(QStringLiteral("Tfrm_RuleTrial"));
    }
    // Stays unset when no page is shown or its agent is offline, which differs from a set but
    // empty string: an account that is logged in without commands.
    std::optional<QString> commands;
    QString server;
    if (AutomationAgent* agent = m_model.shownAgent()) {
        server = agent->serverName();
        // The account logged in now is the one the rule would act for.
        if (agent->isOnline()) {
            commands = agent->rights().Commands().join(QLatin1Char('\t'));
        }
    }
    m_trial->showFor(m_model.edited().rules[rule], server, commands);
}

// --- the schedule editor ----------------------------------------------------------------------

void Tfrm_Automation::loadSchedule() {
    // Works as loadRule does: the defaults of ScheduleConfig fill a disabled editor when no
    // schedule is selected.
    const int schedule = currentSchedule();
    const bool has = schedule >= 0 && schedule < m_model.edited().schedules.size();
    ui->grp_Schedule->setEnabled(has);
    ui->btn_RemoveSchedule->setEnabled(has);
    const ScheduleConfig config = has ? m_model.edited().schedules[schedule] : ScheduleConfig();
    m_loading = true;
    ui->edt_ScheduleName->setText(config.Name);
    ui->chk_ScheduleEnabled->setChecked(config.Enabled);
    ui->edt_ScheduleServers->setText(config.Servers);
    // Every above 0 means a schedule by interval, anything else one by time of day.
    ui->rad_Every->setChecked(config.Every > 0);
    ui->rad_At->setChecked(config.Every <= 0);
    // A schedule by time shows 20 as a starting value in the disabled box. It is not stored while
    // rad_Every is off, because storeSchedule writes 0 then.
    ui->spn_Every->setValue(config.Every > 0 ? config.Every : 20);
    ui->edt_At->setText(config.At);
    ui->edt_Days->setText(config.Days);
    ui->spn_MinPlayers->setValue(config.MinPlayers);
    ui->spn_MaxPlayers->setValue(config.MaxPlayers);
    setSteps(ui->lst_Lines, config.Lines);
    ui->edt_WarnMinutes->setText(config.WarnMinutes);
    ui->edt_WarnText->setText(config.WarnText);
    m_loading = false;
    // Runs after m_loading is down again and sets which fields are open, since the radio button's
    // signal was ignored during the load.
    refreshButtons();
    showLineState();
}

void Tfrm_Automation::storeSchedule() {
    const int schedule = currentSchedule();
    if (m_loading || schedule < 0 || schedule >= m_model.edited().schedules.size()) {
        return;
    }
    // As in storeRule, the copy keeps the fields not read here, such as Enabled.
    ScheduleConfig config = m_model.edited().schedules[schedule];
    config.Name = ui->edt_ScheduleName->text();
    config.Servers = ui->edt_ScheduleServers->text();
    // The interval and the mode share one number, so switching to times of day gives up the
    // interval: 45 is stored as 0, and the next load shows 20.
    config.Every = ui->rad_Every->isChecked() ? ui->spn_Every->value() : 0;
    config.At = ui->edt_At->text();
    config.Days = ui->edt_Days->text();
    config.MinPlayers = ui->spn_MinPlayers->value();
    config.MaxPlayers = ui->spn_MaxPlayers->value();
    config.Lines = steps(ui->lst_Lines);
    config.WarnMinutes = ui->edt_WarnMinutes->text();
    config.WarnText = ui->edt_WarnText->text();
    m_model.setSchedule(schedule, config);
    refreshButtons();
    showLineState();
}

void Tfrm_Automation::showLineState() {
    QStringList problems;
    for (const QString& line : steps(ui->lst_Lines)) {
        if (const QString message = stepMessage(line); !message.isEmpty()) {
            problems.append(message);
        }
    }
    ui->lbl_LineState->setText(problems.join(QLatin1Char('\n')));
}

// Opens the interval box or the fields for time, days and warning, depending on the mode. Running
// now and skipping need a shown page as well as a schedule that the model counts as live.
void Tfrm_Automation::refreshButtons() {
    const int schedule = currentSchedule();
    ui->spn_Every->setEnabled(ui->rad_Every->isChecked());
    ui->edt_At->setEnabled(!ui->rad_Every->isChecked());
    ui->edt_Days->setEnabled(!ui->rad_Every->isChecked());
    ui->edt_WarnMinutes->setEnabled(!ui->rad_Every->isChecked());
    ui->edt_WarnText->setEnabled(!ui->rad_Every->isChecked());
    const bool live = m_model.shownAgent() && m_model.scheduleLive(schedule);
    ui->btn_RunNow->setEnabled(live);
    ui->btn_SkipNext->setEnabled(live);
    // Puts back the earlier value rather than false, so a call made during a load does not end
    // that load's protection too soon.
    const bool wasLoading = std::exchange(m_loading, true);
    ui->btn_SkipNext->setChecked(m_model.skipNext(schedule));
    m_loading = wasLoading;
}

// --- shared -----------------------------------------------------------------------------------

void Tfrm_Automation::showState() {
    // An empty text means that no cap is in force, so both the message and the button that resumes
    // are hidden.
    const QString cap = m_model.capText();
    ui->lbl_Cap->setText(cap);
    ui->lbl_Cap->setVisible(!cap.isEmpty());
    ui->btn_Resume->setVisible(!cap.isEmpty());
    const bool wasLoading = std::exchange(m_loading, true);
    ui->chk_PauseAll->setChecked(m_model.edited().paused);
    m_loading = wasLoading;
    setWindowTitle(m_model.modified() ? tr("Automation (not saved)") : tr("Automation"));
    // The shown page or the saved configuration may have changed, and both buttons of the schedule
    // depend on them.
    refreshButtons();
}

void Tfrm_Automation::addStep(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->addItem(item);
    list->setCurrentItem(item);
    // Opens the new row for typing behind its command word. The unfinished step is stored at once
    // below, as adding a row does not fire itemChanged; the finished text fires it and is stored
    // again.
    list->editItem(item);
    if (list == ui->lst_RuleActions) {
        storeRule();
    } else {
        storeSchedule();
    }
}

// Does nothing without a current row or at either end of the list. Callers store the entry
// afterwards.
void Tfrm_Automation::moveStep(QListWidget* list, int by) {
    const int row = list->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= list->count()) {
        return;
    }
    // takeItem hands the item over and insertItem gives it back to the list. The target index
    // holds in both directions: moving A down in A, B, C leaves B, C, and inserting at 1 gives B,
    // A, C.
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(to, item);
    list->setCurrentRow(to);
}

// Blank rows are left out and the text is trimmed, so a position in the result can differ from the
// row in the list. A blank row is gone when the entry is next loaded.
QStringList Tfrm_Automation::steps(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text().trimmed();
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

void Tfrm_Automation::setSteps(QListWidget* list, const QStringList& steps) {
    // Without this, clearing and filling would fire currentRowChanged and have the state labels
    // worked out from a half-filled list. The loaders refresh those labels once the list is
    // complete.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const QString& step : steps) {
        auto* item = new QListWidgetItem(step);
        // List items are not editable by default, so the flag is set on each one for the edit
        // triggers to work.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        list->addItem(item);
    }
}
