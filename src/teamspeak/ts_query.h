// One snapshot of a TeamSpeak 2 server: the three query answers and what is parsed from them.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One row of the channel list.
struct TS_CHANNEL {
    QString Name;
    QString TrailingText;
    qint32 Id = -1;
    qint32 Codec = -1;
    qint32 ParentId = -1;  // -1: a top-level channel
    qint32 Column3 = -1;
    qint32 Column4 = -1;
    qint32 Column6 = -1;
    qint32 Column7 = -1;
};

// One row of the player list.
struct TS_PLAYER {
    QString Name;
    QString Column15;
    QString Status;  // the player flags as sent; they choose the player's icon
    qint32 PlayerId = -1;
    qint32 ChannelId = -1;
};

class TSQuery {
public:
    TSQuery(QString serverInfoText, QString channelListText, QString playerListText);

    // Each parse walks its answer line by line and succeeds only at a line "OK".
    bool ParseServerInfo();
    bool ParseChannelList();
    bool ParsePlayerList();
    // The three in turn, stopping at the first failure.
    bool ParseAll();

    QString ServerInfoText;
    QString ChannelListText;
    QString PlayerListText;
    QString ServerName;
    QString WelcomeMessage;
    QList<TS_CHANNEL> ChannelRecords;
    QList<TS_PLAYER> PlayerRecords;
};

namespace tsquery {

// Leading blanks skipped, an optional sign, then the digits up to the first other character;
// no digits read 0. Values beyond 32 bits are clamped.
qint32 readNumber(QStringView text);

}  // namespace tsquery
