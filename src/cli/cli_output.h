// What the terminal client prints for rows and event lines: compact JSON objects, one a line,
// and aligned text tables.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "admin/admin_rows.h"
#include "console/classify.h"
#include "players/players.h"

namespace clioutput {

// The kind's name in the JSON stream: "kill", "chat", …, "ordinary".
QString kindName(ConsoleKind kind);

// One event line as received: time (ISO 8601 with offset), server, kind, text without colour
// codes, and the raw text.
QJsonObject eventObject(const QString& raw, const QDateTime& time, const QString& server);

QJsonObject playerObject(const MYPLAYERS& player);
QJsonObject banObject(const adminrows::BanRow& ban);
QJsonObject serverInfoObject(const adminrows::ServerInfoRow& row);
QJsonObject whoObject(const adminrows::WhoRow& row);

// The object in compact form with a line feed: one line per object, whatever the text holds.
QByteArray jsonLine(const QJsonObject& object);

// Columns padded to their widest cell; the last column is not padded.
QString formatTable(const QStringList& headers, const QList<QStringList>& rows);

QStringList playerHeaders();
QStringList playerCells(const MYPLAYERS& player);
QStringList banHeaders();
QStringList banCells(const adminrows::BanRow& ban);
QStringList serverInfoHeaders();
QStringList whoHeaders();

}  // namespace clioutput
