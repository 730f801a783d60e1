// The player records the add-on's player list and statistics answers fill.
#pragma once

#include <QList>
#include <QString>

// One player's statistics, each kept as the text the add-on sent.
struct MYPLAYERSTATS {
    QString Kills;
    QString Deaths;
    QString Ratio;
    QString Teamkills;
    QString Teamdeaths;
    QString TKRatio;
    QString KillsPerMinute;
    QString Time;

    bool operator==(const MYPLAYERSTATS&) const = default;
};

// One player of the game server. Team is "b" Allies, "r" Axis, "s" or "-" spectator; any other
// text is kept as sent.
struct MYPLAYERS {
    QString Name;
    qint32 Slot = 0;
    qint32 Level = 0;
    QString Guid;
    QString IP;
    QString Team;
    QString TKIndex;
    QString Class;
    MYPLAYERSTATS Stats;

    bool operator==(const MYPLAYERS&) const = default;
};

using PlayerRecords = QList<MYPLAYERS>;
