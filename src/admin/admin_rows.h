// Pure parsers of the administration answers' rows. Each takes the trimmed answer line (tag
// included, unless noted) and gives the row's fields, or nothing for a row that lacks what its
// cut needs: such a row is dropped, never turned into a shifted or empty value.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace adminrows {

// The content of an answer line: from its 14th character on (tag and one separator cut off).
QString content(const QString& line);

struct UserRow {
    QString name;
    QString level;
};
// "name<spaces>level": the name up to the first space, the level after it.
std::optional<UserRow> parseUserRow(const QString& line);

struct BanRow {
    QString guid;
    // Name, reason, date of ban, banned by, expires: the quoted fields in order.
    QStringList fields;
};
// The GUID up to the first space, then double-quoted fields; text outside quotes is ignored,
// a field left open at the end is dropped.
std::optional<BanRow> parseBanRow(const QString& line);

struct ServerInfoRow {
    QString key;
    // Colour codes removed.
    QString value;
};
// "key<TAB>value" after the tag (the content is not trimmed again).
std::optional<ServerInfoRow> parseServerInfoRow(const QString& line);

// "maps/<name>.bsp": the first 18 characters of the line and the last 4 cut off.
std::optional<QString> parseMapRow(const QString& line);
// "cmpgn_<name>": the first 19 characters of the line cut off, trimmed.
std::optional<QString> parseCampaignRow(const QString& line);

struct WhoRow {
    QString slot;
    QString user;
};
// "Slot <n>: <user ...>", without the tag: the slot between the fifth character and the first
// ":", the user after ": ".
std::optional<WhoRow> parseWhoRow(const QString& text);

}  // namespace adminrows
