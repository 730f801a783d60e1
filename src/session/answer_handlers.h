// The parsers and lists that answer blocks fill. Each window's subsystem implements its part;
// the dispatcher only decides which line goes where.
#pragma once

#include <QString>

class AnswerHandlers {
public:
    virtual ~AnswerHandlers() = default;

    // Row parsers return false for a row they reject; the dispatcher drops it and goes on.

    // Player list (block 0), statistics (block 8) and player events.
    virtual void ClearPlayers() = 0;
    virtual bool ParsePlayerRow(const QString& row) = 0;
    virtual void FinishPlayerList() = 0;
    virtual bool ParsePlayerStatsRow(const QString& row) = 0;
    virtual bool RemoveDisconnectedPlayer(const QString& line) = 0;

    // Active users (block 1); the row comes without its tag.
    virtual int whoSelectedRow() const = 0;
    virtual int whoRowCount() const = 0;
    virtual void clearWhoList() = 0;
    virtual bool ParseWhoRow(const QString& row) = 0;
    virtual void selectWhoRow(int row) = 0;

    // TCP user accounts (block 2).
    virtual void clearUserList() = 0;
    virtual bool ParseUserRow(const QString& row) = 0;

    // Bans (block 4).
    virtual void clearBanList() = 0;
    virtual bool ParseBanRow(const QString& row) = 0;

    // Server information (block 5).
    virtual bool ParseServerInfoRow(const QString& row) = 0;

    // Maps (block 6) and campaigns (block 7) share one list.
    virtual int mapSelectedRow() const = 0;
    virtual int mapRowCount() const = 0;
    virtual void clearMapList() = 0;
    virtual void selectMapRow(int row) = 0;
    virtual bool ParseMapRow(const QString& row) = 0;
    virtual bool ParseCampaignRow(const QString& row) = 0;
};
