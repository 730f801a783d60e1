// The main player list as a table model over PlayerList's shown rows (Qt Core only).
#pragma once

#include <QAbstractTableModel>

class PlayerList;

// Reset once per fill, never per row. Pictures and colours are the view's business, so that
// the logic stays free of Qt Gui: column 0 gives the team picture index through TeamImageRole,
// and a highlighted row gives its background as 0xAARRGGBB through BackgroundRgbRole (no value:
// the normal colour), which the view turns into its brush. Sorting is the list's own (header
// clicks go to PlayerList::columnClick), so no sort proxy may sit in between.
class PlayersTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // int: 0 Allies, 1 Axis, 2 Spectators, -1 no picture (column 0 only).
        TeamImageRole = Qt::UserRole + 1,
        // uint 0xAARRGGBB of a highlighted row; no value for the normal colour (every column).
        BackgroundRgbRole,
        // int: the row's PlayerList::Highlight (every column).
        HighlightRole,
    };

    explicit PlayersTableModel(PlayerList& players, QObject* parent = nullptr);

    // Tooltips show only while the poll asks for statistics.
    void setShowHints(bool on) { m_showHints = on; }
    bool showHints() const { return m_showHints; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void repaintAll();

    PlayerList& m_players;
    bool m_showHints = true;
};
