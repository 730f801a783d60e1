// The real program copied into a test's folder and started there, so its configuration and logs
// live in that folder and its per-user folders are the folder's too; offscreen, no display.
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// False when the copy or the start failed.
inline bool startProgramCopy(const QString& programPath, const QString& folder, QProcess& client) {
    const QString program = folder + QStringLiteral("/ZarnikCC");
    if (!QFile::copy(programPath, program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    // A developer's own keyring is no place for a test's keys.
    env.insert(QStringLiteral("ZARNIKCC_NO_KEYRING"), QStringLiteral("1"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(program, {});
    return client.waitForStarted(5000);
}
