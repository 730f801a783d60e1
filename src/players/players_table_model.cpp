/*
 * Answers the view's questions straight from PlayerList's rows and keeps no copy of them, so a row
 * number is only good until the next refill. PlayerList's two refill signals frame a model reset,
 * while a change of highlight settings only asks for a repaint. Text, picture index, colour and
 * tooltip all come out of data(), one role each.
 */
#include "players/players_table_model.h"

#include "platform/plain_tooltip.h"
#include "players/player_list.h"

PlayersTableModel::PlayersTableModel(PlayerList& players, QObject* parent)
    : QAbstractTableModel(parent), m_players(players) {
    // These two must arrive as a pair around every change of the rows: data() reads the list live,
    // and a view not told of the reset would go on using old indexes.
    connect(&players, &PlayerList::viewsAboutToRefill, this, &PlayersTableModel::beginResetModel);
    connect(&players, &PlayerList::viewsRefilled, this, &PlayersTableModel::endResetModel);
    connect(&players, &PlayerList::highlightSettingsChanged, this, &PlayersTableModel::repaintAll);
}

int PlayersTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_players.rows().size());
}

int PlayersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlayerList::ColumnCount;
}

QVariant PlayersTableModel::data(const QModelIndex& index, int role) const {
    // Turns away indexes that are invalid, have a parent, lie out of range or belong to another
    // model, because at() below needs a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return QVariant();
    }
    const MYPLAYERS& player = m_players.rows().at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == PlayerList::ColTeam) {
                return QVariant();
            }
            return PlayerList::columnText(player, index.column());
        case TeamImageRole:
            if (index.column() != PlayerList::ColTeam) {
                return QVariant();
            }
            return PlayerList::TeamImageIndex(player.Team);
        case BackgroundRgbRole: {
            // A 0 from highlightRgb means no colour. Passed on as a value it would read as a
            // colour of its own, so it becomes an empty QVariant.
            const quint32 rgb = PlayerList::highlightRgb(m_players.highlightFor(index.row()));
            return rgb != 0 ? QVariant(rgb) : QVariant();
        }
        case HighlightRole:
            return int(m_players.highlightFor(index.row()));
        case Qt::ToolTipRole: {
            if (!m_showHints) {
                return QVariant();
            }
            // Looked up by slot, since a player's row moves when the list is sorted.
            const QString text = m_players.tooltipText(player.Slot);
            // Names are the players' own: "<b>" in one is text, not bold.
            return text.isEmpty() ? QVariant() : QVariant(tooltips::plain(text));
        }
        default:
            return QVariant();
    }
}

QVariant PlayersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    // The order must follow PlayerList's column numbers. The texts are only marked here and
    // translated on each call, so a translator installed later still takes effect.
    static const char* const captions[PlayerList::ColumnCount] = {"",
                                                                  QT_TR_NOOP("Name"),
                                                                  QT_TR_NOOP("Slot"),
                                                                  QT_TR_NOOP("Level"),
                                                                  QT_TR_NOOP("Guid"),
                                                                  QT_TR_NOOP("IP"),
                                                                  QT_TR_NOOP("TK Index"),
                                                                  QT_TR_NOOP("Class")};
    if (section < 0 || section >= PlayerList::ColumnCount) {
        return QVariant();
    }
    return section == 0 ? QString() : tr(captions[section]);
}

Qt::ItemFlags PlayersTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void PlayersTableModel::repaintAll() {
    // An empty list has no first or last cell to name. With 3 rows and the eight columns the range
    // runs from (0, 0) to (2, 7); as the rows themselves stay, no reset is needed and the
    // selection survives.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {BackgroundRgbRole, HighlightRole});
    }
}
