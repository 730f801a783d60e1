// The parsers and lists that answer blocks fill, one interface per list. Each list's own logic
// implements its part; the dispatcher only decides which line goes where.
#pragma once

#include <QString>

// Row parsers return false for a row they reject; the dispatcher drops it and goes on.

// Player list (block 0), statistics (block 8) and player events.
class PlayerAnswers {
public:
    virtual ~PlayerAnswers() = default;
    virtual void ClearPlayers() = 0;
    virtual bool ParsePlayerRow(const QString& row) = 0;
    virtual void FinishPlayerList() = 0;
    virtual bool ParsePlayerStatsRow(const QString& row) = 0;
    virtual bool RemoveDisconnectedPlayer(const QString& line) = 0;
};

// Active users (block 1). The answer has no header: the first row after an end line starts a
// new list.
class WhoAnswers {
public:
    virtual ~WhoAnswers() = default;
    // A new answer begins: remember the selection, empty the list.
    virtual void beginWhoList() = 0;
    // The row comes without its tag.
    virtual bool ParseWhoRow(const QString& row) = 0;
    // The answer has ended: restore the remembered selection.
    virtual void endWhoList() = 0;
};

// TCP user accounts (block 2).
class UserListAnswers {
public:
    virtual ~UserListAnswers() = default;
    virtual void clearUserList() = 0;
    virtual bool ParseUserRow(const QString& row) = 0;
    // The add-on refused the list: empty it and tell the user, without waiting for them.
    virtual void userListRefused() = 0;
};

// Bans (block 4).
class BanAnswers {
public:
    virtual ~BanAnswers() = default;
    virtual void clearBanList() = 0;
    virtual bool ParseBanRow(const QString& row) = 0;
};

// Server information (block 5).
class ServerInfoAnswers {
public:
    virtual ~ServerInfoAnswers() = default;
    virtual bool ParseServerInfoRow(const QString& row) = 0;
};

// Maps (block 6) and campaigns (block 7) share one list.
class MapAnswers {
public:
    virtual ~MapAnswers() = default;
    virtual int mapSelectedRow() const = 0;
    virtual int mapRowCount() const = 0;
    virtual void clearMapList() = 0;
    virtual void selectMapRow(int row) = 0;
    virtual bool ParseMapRow(const QString& row) = 0;
    virtual bool ParseCampaignRow(const QString& row) = 0;
};

// Where each block's lines go. A list left unset takes its rows and drops them.
struct AnswerHandlers {
    PlayerAnswers* players = nullptr;
    WhoAnswers* who = nullptr;
    UserListAnswers* users = nullptr;
    BanAnswers* bans = nullptr;
    ServerInfoAnswers* serverInfo = nullptr;
    MapAnswers* maps = nullptr;

    // The same routing with every unset list replaced by one that drops its rows.
    AnswerHandlers resolved() const;
};
