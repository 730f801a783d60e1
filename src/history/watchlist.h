// The watchlist: players the administrators want to hear about when they join any server, kept
// in the player history's file and in memory for the list's mark and the join check.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "history/player_history.h"
#include "players/player_list.h"
#include "players/players.h"

class Watchlist : public QObject, public PlayerWatchProvider {
    Q_OBJECT
public:
    // The history keeps the list across runs; without one (or while it is unavailable) the list
    // lives for this run only.
    explicit Watchlist(PlayerHistory* history = nullptr, QObject* parent = nullptr);

    // Who is named as having added an entry (with this computer's name); the desktop user's
    // name until set.
    void setAdministrator(const QString& name) { m_administrator = name; }
    const QString& administrator() const { return m_administrator; }

    // Watches the player (by GUID, or by name without a usable one), replacing an earlier
    // entry of his.
    void add(const QString& guid, const QString& name, const QString& note);
    // The menus' "Watch this player…": asks for the note (the user's own click, so the box may
    // wait); false when cancelled.
    bool askAndAdd(const QString& guid, const QString& name);
    void remove(const QString& key);

    QList<WatchEntry> entries() const;
    std::optional<WatchEntry> entryFor(const MYPLAYERS& player) const;
    // PlayerWatchProvider
    bool isWatched(const MYPLAYERS& player) const override;

    // The alert caption for a watched player joining the server; nothing for anyone else.
    std::optional<QString> checkJoin(const QString& server, const MYPLAYERS& player) const;
    // A finished list answer of the server: every watched player who was not in its previous
    // answer raises alert(). The first answer of a server after the start counts everyone,
    // so a watched player already playing is reported once. Returns the captions.
    QStringList checkAnswer(const QString& server, const PlayerRecords& players);
    // The connection to the server ended: its next answer is a first answer again.
    void forgetServer(const QString& server) { m_present.remove(server); }

signals:
    // For Notifications::raiseAlert.
    void alert(const QString& caption);
    // The same joining, with whom it is about (the webhooks tell it with its fields).
    void seen(const QString& server, const MYPLAYERS& player, const WatchEntry& entry);
    // An entry was added or removed, or the stored list arrived.
    void changed();

private:
    void load(const QList<WatchEntry>& entries);
    // The team's list replaces this one; a player newly on it who is already playing is
    // reported with the server's next answer.
    void replace(const QList<WatchEntry>& entries);

    PlayerHistory* m_history = nullptr;
    QString m_administrator;
    QHash<QString, WatchEntry> m_entries;
    // By server: the players (by key) of its previous answer.
    QHash<QString, QSet<QString>> m_present;
};
