// The Statistics window's tables (maps, most time played) as a read-only table of texts, and
// the rows each one shows of a report.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "stats/stats_types.h"

class StatsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Columns from `firstNumber` on hold figures and are aligned to the right.
    StatsTableModel(QStringList headers, int firstNumber, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    int m_firstNumber;
    QList<QStringList> m_rows;
};

namespace statstable {

QStringList mapHeaders();
QList<QStringList> mapRows(const StatsReport& report);
QStringList topHeaders();
// Names without their colour codes.
QList<QStringList> topRows(const StatsReport& report);

}  // namespace statstable
