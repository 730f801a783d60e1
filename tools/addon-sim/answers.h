// Bodies of the add-on's answers (player list, users, commands, bans, server
// variables, maps, campaigns, statistics) as lines without answer tags.
#pragma once

#include <QByteArray>
#include <QList>

#include "accounts.h"
#include "match.h"

namespace addonsim {

struct WhoEntry {
    int slot = 0;
    QByteArray user;
    int level = 0;
    QByteArray address;
};

QByteArray playerRow(const Player& p);
QByteArray statsRow(const Player& p, qint64 nowMs);

QList<QByteArray> playerListLines(const Match& match);
QList<QByteArray> playerStatsLines(const Match& match, bool statsEnabled);
QList<QByteArray> whoLines(const QList<WhoEntry>& users);
QList<QByteArray> userListLines(const AccountStore& store);
QList<QByteArray> commandListLines(const Account& account);
QList<QByteArray> banListLines(const Match& match, int from, int count);
QList<QByteArray> serverInfoLines(const Match& match);
QList<QByteArray> mapListLines(const Match& match);
QList<QByteArray> campaignListLines(const Match& match);

// The whole tagged block: every line as "ZRK-ANSWER-<n> " + line, then the
// end line "ZRK-ANSWER-<n>-END", each with CR LF.
QByteArray taggedBlock(int tag, const QList<QByteArray>& lines);
// The lines untagged, each with CR LF.
QByteArray plainLines(const QList<QByteArray>& lines);

}  // namespace addonsim
