// Player names drawn in their game colours in any item view: the "^" codes select the colours,
// a shade keeps a colour readable on the list's background. The model's text stays as received,
// so sorting, copying and searching see the names as the add-on sent them.
#pragma once

#include <QStyledItemDelegate>

class ColoredNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ColoredNameDelegate(QObject* parent = nullptr);

    // Off: the raw text with its codes, as a plain delegate draws it.
    void setColored(bool on) { m_colored = on; }
    bool colored() const { return m_colored; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_colored = true;
};
