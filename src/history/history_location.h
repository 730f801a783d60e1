// Where the player history's file lives: it is data, so it sits beside the Logs folder (beside
// the program when portable, in the user's data folder when installed, beside a chosen
// configuration's Logs). Earlier versions kept it beside the configuration file.
#pragma once

#include <QString>

// The file beside the log folder (`logDir` ends with "/").
QString historyDatabasePath(const QString& logDir);
// Where earlier versions kept it: beside the configuration file.
QString formerHistoryDatabasePath(const QString& iniPath);

// The file to open at `path`, moving one found at `formerPath` there first, together with its
// journal files, once: only while `path` has neither the file nor any journal of its own. When
// the move cannot be made the former file stays where it is, whole, and is the one returned.
QString settleHistoryDatabase(const QString& formerPath, const QString& path);
