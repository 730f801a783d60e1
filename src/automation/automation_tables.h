// The window's two lists over the automation's state model: rules and schedules, each row
// with its switch (a check box in the name column) and its state on the page looked at.
#pragma once

#include <QAbstractTableModel>

class AutomationStateModel;

class AutomationRulesTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Event, LastFired, State, kColumns };

    explicit AutomationRulesTable(AutomationStateModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refresh();

    AutomationStateModel& m_model;
    int m_rows = 0;
};

class AutomationSchedulesTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, When, NextRun, LastRun, State, kColumns };

    explicit AutomationSchedulesTable(AutomationStateModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refresh();

    AutomationStateModel& m_model;
    int m_rows = 0;
};
