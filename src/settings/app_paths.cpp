#include "settings/app_paths.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "settings/password_vault.h"

AppPaths resolveAppPaths(const QString& programFilePath) {
    const QFileInfo program(programFilePath);
    const QString iniName =
        (program.suffix().isEmpty() ? program.fileName() : program.completeBaseName()) +
        QStringLiteral(".ini");
    const QString folder = program.absolutePath();

    AppPaths paths;
    paths.keyPath = PasswordVault::defaultKeyPath();
    if (QFileInfo(folder).isWritable()) {
        paths.iniPath = folder + QLatin1Char('/') + iniName;
        paths.logDir = folder + QStringLiteral("/Logs/");
    } else {
        paths.iniPath = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                        QLatin1Char('/') + iniName;
        paths.logDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                       QStringLiteral("/Logs/");
    }
    return paths;
}
