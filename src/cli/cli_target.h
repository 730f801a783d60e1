// Which server to connect to and as whom: a saved server by name, or HOST:PORT, with the user and
// the password from the options, the environment or the saved entry.
#pragma once

#include <QString>

#include "cli/cli_options.h"
#include "settings/records.h"

struct ConnectTarget {
    QString host;
    int port = 0;
    QString user;
    QString password;
    // No password from the environment or the saved entry: it must be asked for.
    bool needsPassword = false;
};

struct TargetResult {
    bool ok = false;
    ConnectTarget target;
    QString error;
};

// `envPassword` is ZARNIKCC_PASSWORD's value, or a null string when it is not set. A saved
// password is used only with the saved entry's own user.
TargetResult resolveTarget(const CliOptions& options, const ServerList& servers,
                           const QString& envPassword);
