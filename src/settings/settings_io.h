// Loading the configuration file into the settings store and lists, and the three saves.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "settings/records.h"

class PasswordVault;
class Settings;

struct LoadResult {
    bool fileExisted = false;
    // Problems the user should hear about (an unreadable file, a password that could not be
    // read); they never hold a password.
    QStringList warnings;
    // The file exists but is unreadable or damaged: the program must not write it on its own
    // (only a save the user asks for does), so nothing of it is lost behind the user's back.
    bool damaged = false;
};

struct SaveResult {
    bool ok = false;
    QString error;  // names the file; never holds a password
};

// Number of columns of the player list whose widths are stored.
constexpr int kPlayerColumnCount = 8;

// Reads every setting, `servers` and `apps` from the file. When the file does not exist nothing
// is read and everything keeps what it holds. The enabling rules are applied through the
// store's setters. The console font, the console colours and the connect choice are the
// caller's to apply afterwards, as is emitting Settings::changed.
LoadResult loadSettings(const QString& iniPath, Settings& settings, ServerList& servers,
                        AppList& apps, PasswordVault& vault);

// Writes the options dialog's settings and the program list (the section "ExternalApps" is
// replaced as a whole).
SaveResult saveOptions(const QString& iniPath, const Settings& settings, const AppList& apps);

// Replaces the section "Servers" with `servers`, the passwords in protected form. Nothing is
// written when a password cannot be protected.
SaveResult saveServers(const QString& iniPath, const ServerList& servers, PasswordVault& vault);

// Writes "Column" + i of the section "Players".
SaveResult saveColumnWidths(const QString& iniPath, const QList<int>& widths);
