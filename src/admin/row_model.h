// A read-only table of text rows for the administration lists (Qt Core only): the first column
// is the row's caption, the others its sub-items. Windows show it in a view; the logic fills it.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class RowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowModel(QStringList headers, QObject* parent = nullptr);

    void clear();
    // Missing cells show empty; extra cells are kept but not shown.
    void appendRow(const QStringList& cells);
    const QStringList& rowCells(int row) const { return m_rows.at(row); }
    // The cell, or empty when the row has no such cell.
    QString cell(int row, int column) const;
    int count() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};
