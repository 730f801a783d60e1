// The window's two lists over the automation's state model: rules and schedules, each row
// with its switch (a check box in the name column) and its state on the page looked at.
#pragma once

#include <QAbstractTableModel>

class AutomationStateModel;

// What both lists are: a row an entry of the edited configuration, its switch in column 0,
// every figure read from the state model again at each change of it.
class AutomationListTable : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    AutomationListTable(AutomationStateModel& model, int columns, QObject* parent);
    // Called by the lists' constructors, once their entries can be counted.
    void start();

    virtual int entries() const = 0;
    virtual bool enabled(int row) const = 0;
    virtual void setEnabled(int row, bool on) = 0;
    virtual QVariant cell(int row, int column) const = 0;
    virtual QString header(int column) const = 0;

    AutomationStateModel& m_model;

private:
    void refresh();

    const int m_columns;
    int m_rows = 0;
};

class AutomationRulesTable : public AutomationListTable {
    Q_OBJECT
public:
    enum Column { Name, Event, LastFired, State, kColumns };

    explicit AutomationRulesTable(AutomationStateModel& model, QObject* parent = nullptr);

private:
    int entries() const override;
    bool enabled(int row) const override;
    void setEnabled(int row, bool on) override;
    QVariant cell(int row, int column) const override;
    QString header(int column) const override;
};

class AutomationSchedulesTable : public AutomationListTable {
    Q_OBJECT
public:
    enum Column { Name, When, NextRun, LastRun, State, kColumns };

    explicit AutomationSchedulesTable(AutomationStateModel& model, QObject* parent = nullptr);

private:
    int entries() const override;
    bool enabled(int row) const override;
    void setEnabled(int row, bool on) override;
    QVariant cell(int row, int column) const override;
    QString header(int column) const override;
};
