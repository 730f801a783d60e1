#include "automation/automation_tables.h"

#include "automation/automation_state_model.h"

AutomationRulesTable::AutomationRulesTable(AutomationStateModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model), m_rows(int(model.edited().rules.size())) {
    connect(&m_model, &AutomationStateModel::configChanged, this, &AutomationRulesTable::refresh);
    connect(&m_model, &AutomationStateModel::stateChanged, this, &AutomationRulesTable::refresh);
}

void AutomationRulesTable::refresh() {
    const int count = int(m_model.edited().rules.size());
    if (count != m_rows) {
        // Rows come and go with the configuration; a list of a few dozen entries is cheap to
        // lay out again.
        beginResetModel();
        m_rows = count;
        endResetModel();
    } else if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, kColumns - 1));
    }
}

int AutomationRulesTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int AutomationRulesTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant AutomationRulesTable::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= m_model.edited().rules.size()) {
        return {};
    }
    const RuleConfig& rule = m_model.edited().rules[row];
    if (role == Qt::CheckStateRole && index.column() == Name) {
        return rule.Enabled ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case Name:
            return rule.Name;
        case Event:
            return rule.Event;
        case LastFired:
            return m_model.ruleLastFired(row);
        case State:
            return m_model.ruleState(row);
        default:
            return {};
    }
}

bool AutomationRulesTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Name || role != Qt::CheckStateRole) {
        return false;
    }
    m_model.setRuleEnabled(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AutomationRulesTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Name) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant AutomationRulesTable::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Name:
            return tr("Rule");
        case Event:
            return tr("Event");
        case LastFired:
            return tr("Last fired");
        case State:
            return tr("State");
        default:
            return {};
    }
}

AutomationSchedulesTable::AutomationSchedulesTable(AutomationStateModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model), m_rows(int(model.edited().schedules.size())) {
    connect(&m_model, &AutomationStateModel::configChanged, this,
            &AutomationSchedulesTable::refresh);
    connect(&m_model, &AutomationStateModel::stateChanged, this,
            &AutomationSchedulesTable::refresh);
}

void AutomationSchedulesTable::refresh() {
    const int count = int(m_model.edited().schedules.size());
    if (count != m_rows) {
        beginResetModel();
        m_rows = count;
        endResetModel();
    } else if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, kColumns - 1));
    }
}

int AutomationSchedulesTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int AutomationSchedulesTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant AutomationSchedulesTable::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= m_model.edited().schedules.size()) {
        return {};
    }
    const ScheduleConfig& schedule = m_model.edited().schedules[row];
    if (role == Qt::CheckStateRole && index.column() == Name) {
        return schedule.Enabled ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case Name:
            return schedule.Name;
        case When:
            return AutomationStateModel::scheduleWhen(schedule);
        case NextRun:
            return m_model.scheduleNextRun(row);
        case LastRun:
            return m_model.scheduleLastRun(row);
        case State:
            return m_model.scheduleState(row);
        default:
            return {};
    }
}

bool AutomationSchedulesTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Name || role != Qt::CheckStateRole) {
        return false;
    }
    m_model.setScheduleEnabled(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AutomationSchedulesTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Name) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant AutomationSchedulesTable::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Name:
            return tr("Schedule");
        case When:
            return tr("When");
        case NextRun:
            return tr("Next run");
        case LastRun:
            return tr("Last run");
        case State:
            return tr("State");
        default:
            return {};
    }
}
