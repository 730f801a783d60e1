// Where the configuration file, the console logs and the password key live.
#pragma once

#include <QString>

struct AppPaths {
    QString iniPath;  // the program's path with the extension ".ini"
    QString logDir;   // ends with "/"
    QString keyPath;
};

// Beside the program for portable use; in the per-user folders when the program's folder is
// not writable (an installed copy).
AppPaths resolveAppPaths(const QString& programFilePath);
