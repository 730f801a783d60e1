// The watch's decisions, free of threads and windows: the announcement command and lines, the
// tree built from a snapshot, the checked ports and the join link.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "teamspeak/ts_query.h"

class CommandRights;

// The pictures of the tree, by their index in the window's image list.
enum class TSIcon {
    Server = 0,
    Channel = 2,
    Player = 3,
    Join = 4,
    Connecting = 6,
    Error = 7,
    Disabled = 8,
    PlayerCommander = 9,
    PlayerAway = 10,
    PlayerMicMuted = 11,
    PlayerSpeakersMuted = 12,
};

struct TSTreeItem {
    QString text;
    TSIcon icon = TSIcon::Server;
    QList<TSTreeItem> children;
};

namespace tswatch {

// The game command that carries announcements; empty when none may be sent.
QString AnnounceCommand(bool sessionActive, const CommandRights& rights);

// The lines that tell the game who joined and who left since `lastNames`: joins first. Names
// lose their control characters (they come from the voice server and go into a game command);
// a line that would pass `maxLength` characters goes on in another line.
QStringList announcementLines(const QString& announceCommand, const QStringList& lastNames,
                              const QList<TS_PLAYER>& players, int maxLength = 200);

// The player's picture from its flags.
TSIcon playerIcon(const QString& status);

// The server, its top-level channels and their sub-channels, each with its players. Sub-channels
// of sub-channels are not shown.
TSTreeItem buildTree(const TSQuery& query);

// A port typed in the options: digits only, 1 to 65535.
std::optional<quint16> parsePort(const QString& text);

// teamspeak://host:port/nickname=name, or nothing when the address or the port is not usable.
std::optional<QUrl> joinLink(const QString& serverAddress, const QString& udpPort,
                             const QString& nickname);

}  // namespace tswatch
