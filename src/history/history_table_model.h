// The player history's search results as a table model (Qt Core only), sortable through a
// proxy by SortRole.
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "history/player_history.h"

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColName = 0,
        ColOtherNames,
        ColGuid,
        ColIPs,
        ColFirstSeen,
        ColLastSeen,
        ColServers,
        ColumnCount
    };
    enum Role {
        // What a sort proxy compares: dates as dates, texts without case.
        SortRole = Qt::UserRole + 1,
        // The row's player key (every column).
        KeyRole,
    };

    explicit HistoryTableModel(QObject* parent = nullptr);

    // Replaces every row (one reset).
    void setPlayers(const QList<HistoryPlayer>& players);
    const QList<HistoryPlayer>& players() const { return m_players; }
    // The row's player; nullptr outside the rows.
    const HistoryPlayer* playerAt(int row) const;

    // A date as the window shows it: local time, 24 hours.
    static QString dateText(const QDateTime& when);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static QString columnText(const HistoryPlayer& player, int column);

    QList<HistoryPlayer> m_players;
};
