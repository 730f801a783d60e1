// Saved servers and configured external programs, held in the main window's lists.
#pragma once

#include <QList>
#include <QString>

struct MYSERVERS {
    QString Name;
    QString Host;
    qint32 Port = 0;
    QString User;
    QString Pass;
    // The saved password as stored, while no key at hand opens it (Pass is then empty). It is
    // written back unchanged until a new password is typed.
    QString SealedPass = {};
    // Opened in a tab of its own when the program starts.
    bool ConnectAtStart = false;
    // The TeamSpeak watch announces joins and leaves on this server's page.
    bool AnnounceTeamspeak = false;

    bool operator==(const MYSERVERS&) const = default;
};

struct MYAPPS {
    QString AppName;
    QString AppPath;
    QString AppParams;

    bool operator==(const MYAPPS&) const = default;
};

using ServerList = QList<MYSERVERS>;
using AppList = QList<MYAPPS>;
