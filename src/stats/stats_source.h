// Where the Statistics window gets its figures from: one asynchronous question per selection,
// answered by a signal carrying the same number. The program answers from the history database;
// tests answer with a double.
#pragma once

#include <QObject>
#include <QString>

#include "stats/stats_types.h"

class StatsSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `server` is a saved server's key, empty for all servers. Returns the number `finished`
    // will carry; the answer may come before or after the call returns to the event loop.
    virtual quint64 request(const QString& server, StatsRange range, qint64 now) = 0;

signals:
    void finished(quint64 request, const StatsReport& report);
};
