// The terminal client's command line: what to do, where, as whom, and how to print it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct CliOptions {
    // Automation: --automation alone, the rules and schedules without the stream shown.
    // Stats: --stats, the servers' statistics from the history, no connection.
    enum class Action { Interactive, OneShot, Follow, Automation, Stats, Help, Version, Error };
    enum class Query { None, Players, ServerInfo, Bans, Who };

    static constexpr int kDefaultTimeoutSeconds = 10;

    Action action = Action::Interactive;
    QString configFile;
    // A saved server's name or HOST:PORT; empty for the first saved server.
    QString server;
    QString user;
    // Sent in order before the query, each as one line.
    QStringList commands;
    Query query = Query::None;
    bool json = false;
    // --automation: the configuration's rules and schedules run on the server connected to.
    bool automation = false;
    // Stream and interactive runs enforce the team bans unless --no-team-bans.
    bool teamBans = true;
    int timeoutSeconds = kDefaultTimeoutSeconds;
    // --stats: of this server (--server, or the positional one; empty: all) over --days.
    QString statsServer;
    int statsDays = 1;
    // Set with Action::Error.
    QString error;
};

struct HostPort {
    QString host;
    int port = 0;
    bool operator==(const HostPort&) const = default;
};

// `arguments` starts with the program's name, as QCoreApplication::arguments() does.
CliOptions parseCliArguments(const QStringList& arguments);

// "host:port" or "[v6-address]:port" with a port from 1 to 65535; nothing for a server name.
std::optional<HostPort> parseHostPort(const QString& text);

// The wire line a query sends, and the command it needs in the account's command list.
QString queryLine(CliOptions::Query query);
QString queryCommand(CliOptions::Query query);

QString cliHelpText();
// The program's version, and the line --version prints.
QString cliVersion();
QString cliVersionText();
