// The log search's hits as a table (date, time, server, line) for the window's view.
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "history/log_search.h"

class LogHitsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Time, Server, Line, ColumnCount };

    explicit LogHitsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A batch from the search, as one insertion.
    void appendHits(const QList<LogHit>& hits);
    void clear();
    const LogHit* hitAt(int row) const;

private:
    QList<LogHit> m_hits;
};
