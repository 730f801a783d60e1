/*
 * Turns a voice-server snapshot into what the watch shows and says: a tree of text items, game
 * command lines for names that came or went, and a checked join link. Nothing is kept between
 * calls, so the caller holds the previous names and passes them in for the comparison. The command
 * that AnnounceCommand picks becomes the head of the lines built by announcementLines. Server,
 * channel and player names lose their control characters before they reach a tree item or a game
 * line.
 */
#include "teamspeak/ts_watch_rules.h"

#include "session/command_rights.h"

namespace {

// Drops just the characters of Unicode category Cc, such as line feed or U+0001; spaces and carets
// stay.
QString withoutControls(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            clean.append(c);
        }
    }
    return clean;
}

// One or more lines "<command> <label><name>, <name>…", each at most maxLength characters where
// the names allow it; a single name too long for a line is cut.
void appendLines(QStringList& lines, const QString& head, const QStringList& names, int maxLength) {
    QString line;
    for (QString name : names) {
        name = withoutControls(name);
        if (name.isEmpty()) {
            continue;
        }
        // The 2 counts the separator ", ". At a limit of 200, a line of 190 characters still takes
        // a name of 8, while a name of 9 starts a new line.
        if (!line.isEmpty() && line.size() + 2 + name.size() > maxLength) {
            lines.append(line);
            line.clear();
        }
        if (line.isEmpty()) {
            // The head is repeated so that each line is a complete command. At least one character
            // of the name survives, even when the head alone fills maxLength.
            line = (head + name).left(std::max<qsizetype>(maxLength, head.size() + 1));
        } else {
            line += QStringLiteral(", ") + name;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
}

void addPlayers(TSTreeItem& channelItem, qint32 channelId, const QList<TS_PLAYER>& players) {
    for (const TS_PLAYER& player : players) {
        if (player.ChannelId == channelId) {
            channelItem.children.append(
                {withoutControls(player.Name), tswatch::playerIcon(player.Status), {}});
        }
    }
}

}  // namespace

namespace tswatch {

QString AnnounceCommand(bool sessionActive, const CommandRights& rights) {
    if (!sessionActive) {
        return {};
    }
    // The order is the preference. The right is looked up with "!", but the command returned
    // carries the session's own prefix.
    for (const char* word : {"qsay", "chat", "say"}) {
        if (rights.HasCommand(QLatin1Char('!') + QLatin1String(word))) {
            return rights.GameCommandPrefix() + QLatin1String(word);
        }
    }
    return {};
}

// Names are compared exactly and before cleaning. With {a, b} last time and {b, c} now, c has
// joined and a has left.
QStringList announcementLines(const QString& announceCommand, const QStringList& lastNames,
                              const QList<TS_PLAYER>& players, int maxLength) {
    QStringList current;
    for (const TS_PLAYER& player : players) {
        current.append(player.Name);
    }
    QStringList joined;
    for (const QString& name : current) {
        if (!lastNames.contains(name)) {
            joined.append(name);
        }
    }
    QStringList left;
    for (const QString& name : lastNames) {
        if (!current.contains(name)) {
            left.append(name);
        }
    }
    QStringList lines;
    appendLines(lines, announceCommand + QStringLiteral(" ^/TS-Connects: ^N"), joined, maxLength);
    appendLines(lines, announceCommand + QStringLiteral(" ^/TS-Disconnects: ^N"), left, maxLength);
    return lines;
}

// The whole text must match, so a value such as "9" gives the plain player picture.
TSIcon playerIcon(const QString& status) {
    if (status == u"1") {
        return TSIcon::PlayerCommander;
    }
    if (status == u"8") {
        return TSIcon::PlayerAway;
    }
    if (status == u"16") {
        return TSIcon::PlayerMicMuted;
    }
    if (status == u"32") {
        return TSIcon::PlayerSpeakersMuted;
    }
    return TSIcon::Player;
}

TSTreeItem buildTree(const TSQuery& query) {
    TSTreeItem root{withoutControls(query.ServerName), TSIcon::Server, {}};
    // The channel id behind each top-level item, in the same order.
    QList<qint32> topLevelIds;
    for (const TS_CHANNEL& channel : query.ChannelRecords) {
        if (channel.ParentId == -1) {
            TSTreeItem item{withoutControls(channel.Name), TSIcon::Channel, {}};
            addPlayers(item, channel.Id, query.PlayerRecords);
            root.children.append(std::move(item));
            topLevelIds.append(channel.Id);
        }
    }
    // Sub-channels after all top-level ones, so a parent listed later is still found.
    for (const TS_CHANNEL& channel : query.ChannelRecords) {
        if (channel.ParentId == -1) {
            continue;
        }
        const qsizetype parent = topLevelIds.indexOf(channel.ParentId);
        // The parent is itself a sub-channel or is not in the list, so this channel and its
        // players are left out.
        if (parent < 0) {
            continue;
        }
        TSTreeItem item{withoutControls(channel.Name), TSIcon::Channel, {}};
        addPlayers(item, channel.Id, query.PlayerRecords);
        root.children[parent].children.append(std::move(item));
    }
    return root;
}

// Five digits make at most 99999, so the sum cannot overflow. Leading zeros pass: "00080" gives
// 80.
std::optional<quint16> parsePort(const QString& text) {
    if (text.isEmpty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return quint16(value);
}

std::optional<QUrl> joinLink(const QString& serverAddress, const QString& udpPort,
                             const QString& nickname) {
    const std::optional<quint16> port = parsePort(udpPort);
    if (!port || serverAddress.isEmpty()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("teamspeak"));
    // Strict mode does not repair a malformed host; the check at the end turns it into no link.
    url.setHost(serverAddress, QUrl::StrictMode);
    url.setPort(*port);
    // Percent-encoded, so no character of the name can end the path or start a query.
    url.setPath(
        QStringLiteral("/nickname=") + QString::fromLatin1(QUrl::toPercentEncoding(nickname)),
        QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace tswatch
