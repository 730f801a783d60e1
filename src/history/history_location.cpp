#include "history/history_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

const QString kFileName = QStringLiteral("ZarnikCC-history.sqlite");

// SQLite's companions of a database file. The main file goes last, so that it never sits at
// the new place without the journal that completes it.
const QString kCompanions[] = {QStringLiteral("-wal"), QStringLiteral("-journal"),
                               QStringLiteral("-shm")};

bool anyExists(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    for (const QString& suffix : kCompanions) {
        if (QFileInfo::exists(path + suffix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString historyDatabasePath(const QString& logDir) {
    QDir logs(logDir);
    return QDir::cleanPath(logs.absoluteFilePath(QStringLiteral("..")) + QLatin1Char('/') +
                           kFileName);
}

QString formerHistoryDatabasePath(const QString& iniPath) {
    return QFileInfo(iniPath).absolutePath() + QLatin1Char('/') + kFileName;
}

QString settleHistoryDatabase(const QString& formerPath, const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (formerPath.isEmpty() ||
        QDir::cleanPath(QFileInfo(formerPath).absoluteFilePath()) == QDir::cleanPath(path) ||
        !QFileInfo(formerPath).isFile() || QFileInfo::exists(path)) {
        QDir().mkpath(folder);
        return path;
    }
    // A journal left at the new place could belong to some other file: both stay untouched.
    if (anyExists(path) || !QDir().mkpath(folder)) {
        return formerPath;
    }
    QList<QString> moved;
    QList<QString> order;
    for (const QString& suffix : kCompanions) {
        if (QFileInfo::exists(formerPath + suffix)) {
            order.append(suffix);
        }
    }
    order.append(QString());
    for (const QString& suffix : std::as_const(order)) {
        if (!QFile::rename(formerPath + suffix, path + suffix)) {
            // Put back what went ahead: the former place keeps the whole history.
            for (const QString& back : std::as_const(moved)) {
                QFile::rename(path + back, formerPath + back);
            }
            return formerPath;
        }
        moved.append(suffix);
    }
    return path;
}
