// The trial's results as the rule editor shows them: the firings as they stream in (date,
// time, player, ladder step, what would have been done, the line), and the counts per step.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "automation/rule_trial.h"

class RuleTrialModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Time, Player, Step, Done, Line, kColumns };
    // Beyond this many rows the counts go on, the table stops growing.
    static constexpr int kMaxRows = 100000;

    explicit RuleTrialModel(QObject* parent = nullptr);

    void clear();
    void appendHits(const QList<RuleTrialHit>& hits);
    const RuleTrialHit* hitAt(int row) const;
    // Firings counted, also beyond kMaxRows.
    qint64 firings() const { return m_firings; }
    // By step: how often it would have acted, could not, or waited for the cooldown.
    const QList<RuleTrialStep>& steps() const { return m_steps; }
    // "Step 1: 12 would act, 1 not possible, 3 in the cooldown (on Bob, Al, ...)", a line a step.
    QStringList stepLines() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void count(const RuleFiring& firing);

    QList<RuleTrialHit> m_hits;
    QList<RuleTrialStep> m_steps;  // by step, ascending
    qint64 m_firings = 0;
};
