// The player history's file: schema, migrations, writes and queries, run on the history's
// worker thread, which owns the connection.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "history/player_history.h"

class QSqlQuery;

class HistoryStore : public QObject {
    Q_OBJECT
public:
    // 1: one flat table of GUID and server; 2: players with their names, addresses, servers and
    // the watchlist.
    static constexpr int kSchemaVersion = 2;

    // A file at `formerPath` is moved to `path` when the store opens (see settleHistoryDatabase).
    explicit HistoryStore(const QString& path, const QString& formerPath = QString(),
                          QObject* parent = nullptr);
    ~HistoryStore() override;

    // Each of these runs on the thread the store lives on. After a problem they do nothing.
    void open();
    void record(const QString& server, const QList<HistorySighting>& players, qint64 when);
    void search(quint64 request, const QString& term, int limit);
    void details(quint64 request, const QString& key);
    void storeWatch(const WatchEntry& entry);
    void removeWatch(const QString& key);
    // Closes the connection and ends the thread's event loop.
    void close();

signals:
    // The file in use, once its place is settled.
    void located(const QString& path);
    void opened(const QList<WatchEntry>& watchlist);
    void failed(const QString& error);
    // Every name of each GUID of the answer that has had more than one, latest first.
    void recorded(const QHash<QString, QStringList>& aliases);
    void searchFinished(quint64 request, const QList<HistoryPlayer>& players);
    void detailsFinished(quint64 request, const HistoryDetails& details);

private:
    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);
    bool createSchema();
    bool migrateFrom1();
    bool merge(const QString& server, const HistorySighting& player, qint64 first, qint64 last,
               qint64 count, qint64* playerId);
    bool loadPlayer(qint64 id, HistoryPlayer& player);
    bool seenList(const QString& table, const QString& column, qint64 id, QList<HistorySeen>& out);
    QList<WatchEntry> loadWatchlist();
    void fail(const QString& error);

    QString m_path;
    const QString m_formerPath;
    const QString m_connection;
    bool m_ok = false;
};
