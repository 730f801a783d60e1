// Where the configuration file, the console logs and the password key live.
#pragma once

#include <QString>

struct AppPaths {
    QString iniPath;  // the program's path with the extension ".ini"
    QString logDir;   // ends with "/"
    QString keyPath;
};

// Beside the program for portable use; in the per-user folders for an installed copy (its data
// folder beside it) or when the program's folder is not writable, starting from a configuration
// shipped beside the program.
AppPaths resolveAppPaths(const QString& programFilePath);
// The same with the program folder's writability already known.
AppPaths resolveAppPaths(const QString& programFilePath, bool programFolderWritable);
// A configuration file of the user's choice (one instance per server), its logs beside it.
AppPaths appPathsForConfig(const QString& configFile);
