// Command-line options of the simulator.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include "../common/link_front.h"

namespace addonsim {

struct Options {
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 27960;
    QString accountsFile;
    double rate = 2.0;      // regular event lines per second, 0 = off
    qint64 flood = 0;       // flood lines per second per client, 0 = off
    qint64 floodTotal = 0;  // flood lines per client, 0 = unlimited
    QString scenarioFile;
    QString recordFile;
    quint32 seed = 0;
    // The server's name in its variables (sv_hostname).
    QByteArray hostname = "^1Zarnik ^7Simulated ^3Server";
    bool seedGiven = false;
    bool quiet = false;
    int players = 16;
    bool statsEnabled = true;
    simlink::LinkOptions link;
};

enum class ParseResult { Ok, Help, Error };

// Parses the arguments (program name first). On Help, text holds the help;
// on Error, text holds the message.
ParseResult parseOptions(const QStringList& arguments, Options* options, QString* text);

}  // namespace addonsim
