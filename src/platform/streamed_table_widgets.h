// The look of a table that thousands of rows stream into (the log search's hits, the rule
// trial's firings), and the period chosen above it.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>

namespace streamedtable {

inline void prepare(QTableView* table, QDateEdit* from, QDateEdit* to) {
    table->verticalHeader()->hide();
    // Fixed row heights: nothing is measured while thousands of rows stream in.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    // The last month by default: what an appeal or a new rule is usually about.
    const QDate today = QDate::currentDate();
    from->setDate(today.addDays(-30));
    to->setDate(today);
}

}  // namespace streamedtable
