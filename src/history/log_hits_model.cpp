/*
 * Keeps the hits in the order their batches arrive and serves them to a view as read-only text
 * cells. Rows are only added at the end or dropped all together, and both changes are announced to
 * the view before and after they are made.
 */
#include "history/log_hits_model.h"

LogHitsModel::LogHitsModel(QObject* parent) : QAbstractTableModel(parent) {}

int LogHitsModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets none; otherwise a tree view would see hits
    // under hits.
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

int LogHitsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogHitsModel::data(const QModelIndex& index, int role) const {
    const LogHit* hit = hitAt(index.row());
    if (!hit || role != Qt::DisplayRole) {
        return {};
    }
    // Plain strings only: the default delegate draws them as text, never as markup.
    switch (index.column()) {
        case Date:
            return hit->date.toString(Qt::ISODate);
        case Time:
            return hit->time;
        case Server:
            return hit->server;
        case Line:
            return hit->line;
        default:
            return {};
    }
}

QVariant LogHitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Date:
            return tr("Date");
        case Time:
            return tr("Time");
        case Server:
            return tr("Server");
        case Line:
            return tr("Line");
        default:
            return {};
    }
}

void LogHitsModel::appendHits(const QList<LogHit>& hits) {
    // An empty batch would announce a range whose last row lies before its first.
    if (hits.isEmpty()) {
        return;
    }
    const int first = static_cast<int>(m_hits.size());
    beginInsertRows({}, first, first + static_cast<int>(hits.size()) - 1);
    m_hits.append(hits);
    endInsertRows();
}

void LogHitsModel::clear() {
    beginResetModel();
    m_hits.clear();
    endResetModel();
}

// The pointer leads into m_hits, so it holds only until the next appendHits or clear. An invalid
// index has row -1 and gives null.
const LogHit* LogHitsModel::hitAt(int row) const {
    return row >= 0 && row < m_hits.size() ? &m_hits.at(row) : nullptr;
}
