/*
 * Runs the query port on Qt's event loop. A new socket is wrapped in a Connection and greeted; its
 * lines come back by signal, are split into a word and an argument, and are answered from the
 * virtual server that the connection has selected. Player changes reach the same virtual servers
 * by three routes: single-shot timers for timed scenario steps, the count of pl requests for the
 * others, and the churn timer. Listening and the timers begin in start(), not in the constructor.
 */
#include "server.h"

#include <QDateTime>
#include <cstdio>
#include <utility>

#include "text.h"

namespace ts2sim {

namespace {

// Nicks the churn makes up, a mix of the two captures' communities.
const char* const kNickPool[] = {"Jürgen",     "DL2HBF", "Kalle",        "Sabine",
                                 "Björn",      "Zé",     "Tio Patinhas", "Ana Lúcia",
                                 "xXSniperXx", "Mike",   "Löwenzahn",    "CB-Funker 42"};

QString quoted(const QByteArray& nick) {
    return QLatin1Char('"') + printable(nick) + QLatin1Char('"');
}

// Gives the log text shared by scenario and churn, which both describe a change as a ScenarioStep.
QString describe(const ScenarioStep& step) {
    switch (step.action) {
        case ScenarioStep::Action::Join:
            return QStringLiteral("join %1 in channel %2")
                .arg(quoted(step.nick))
                .arg(step.channelId);
        case ScenarioStep::Action::Leave:
            return QStringLiteral("leave %1").arg(quoted(step.nick));
        case ScenarioStep::Action::Rename:
            return QStringLiteral("rename %1 to %2").arg(quoted(step.nick), quoted(step.newNick));
        case ScenarioStep::Action::Move:
            return QStringLiteral("move %1 to channel %2")
                .arg(quoted(step.nick))
                .arg(step.channelId);
    }
    return {};
}

}  // namespace

// Seeds the generator from the options, so equal seeds give equal number sequences. The nick pool
// is converted once here, because churn compares it byte by byte with the Windows-1252 nicks of
// the virtual servers.
Server::Server(const Options& options, QMap<quint16, VirtualServer> servers,
               const QList<ScenarioStep>& scenario, QObject* parent)
    : QObject(parent),
      options_(options),
      servers_(std::move(servers)),
      scenario_(scenario),
      rng_(options.seed) {
    for (const char* nick : kNickPool) {
        QByteArray bytes;
        if (toWindows1252(QString::fromUtf8(nick), &bytes)) {
            nickPool_.append(bytes);
        }
    }
    connect(&tcp_, &QTcpServer::newConnection, this, &Server::onNewConnection);
    connect(&churnTimer_, &QTimer::timeout, this, &Server::churn);
}

// Listens first and sets timers only if that worked, so a failed start leaves nothing scheduled.
bool Server::start(QString* error) {
    if (!tcp_.listen(options_.host, options_.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(options_.host.toString())
                     .arg(options_.port)
                     .arg(tcp_.errorString());
        return false;
    }
    for (const ScenarioStep& step : scenario_) {
        if (step.trigger == ScenarioStep::Trigger::At) {
            // The step is captured by value, and this as context object cancels the call if the
            // server is destroyed first. The loader's cap of 1000000 seconds gives at most
            // 1000000000 ms, which still fits a 32-bit int.
            QTimer::singleShot(step.atMs, this, [this, step] { applyStep(step); });
        }
    }
    if (options_.churnMs > 0) {
        churnTimer_.start(options_.churnMs);
    }
    for (auto it = servers_.cbegin(); it != servers_.cend(); ++it) {
        log(QStringLiteral("virtual server on UDP port %1: %2, %3 channels, %4 players")
                .arg(it.key())
                .arg(printable(it->name()))
                .arg(it->channelIds().size())
                .arg(it->nicks().size()));
    }
    return true;
}

void Server::log(const QString& text) const {
    if (options_.quiet) {
        return;
    }
    const QString line =
        QStringLiteral("[%1] %2\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")), text);
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void Server::onNewConnection() {
    // One newConnection signal may stand for several waiting sockets, so the queue is drained
    // until it returns null.
    while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
        // The first client gets index 0 and id 1. Numbers are not reused after a disconnect, so an
        // id in the log stays unambiguous.
        const int n = accepted_++;
        auto* c = new Connection(socket, n + 1, n, options_, &rng_, this);
        connections_.append(c);
        // Both signals are connected before the greeting goes out, so nothing that the greeting
        // sets off is missed.
        connect(c, &Connection::lineReceived, this, &Server::onLine);
        connect(c, &Connection::closed, this, &Server::onClosed);
        log(QStringLiteral("#%1 connected from %2")
                .arg(c->id())
                .arg(QString::fromLatin1(c->peer())));
        c->answer("[TS]\n", AnswerKind::Greeting);
    }
}

void Server::onClosed(Connection* connection) {
    // Only the first closed signal finds the connection in the list, so a repeated one cannot
    // schedule a second deletion. deleteLater() is needed because the sender may still be running
    // its own code.
    if (connections_.removeOne(connection)) {
        connection->deleteLater();
    }
}

void Server::onLine(Connection* connection, const QByteArray& line) {
    log(QStringLiteral("#%1 %2").arg(connection->id()).arg(printable(line)));
    // simplified() trims the ends and folds inner whitespace: "  sel   8767 " becomes "sel 8767",
    // which gives the word "sel" and the argument "8767". Matching is case-sensitive, and a stray
    // argument, as in "pl 1", ends in the error answer.
    const QByteArray command = line.simplified();
    const qsizetype space = command.indexOf(' ');
    const QByteArray word = space < 0 ? command : command.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : command.mid(space + 1);

    if (word == "sel") {
        select(connection, argument);
    } else if (word == "si" && argument.isEmpty()) {
        answerList(connection, AnswerKind::Si);
    } else if (word == "cl" && argument.isEmpty()) {
        answerList(connection, AnswerKind::Cl);
    } else if (word == "pl" && argument.isEmpty()) {
        answerList(connection, AnswerKind::Pl);
    } else if (word == "ver" && argument.isEmpty()) {
        connection->answer("2.0.24.1 Linux Freeware\nOK\n", AnswerKind::Other);
    } else if (word == "quit" && argument.isEmpty()) {
        connection->quit();
    } else {
        connection->answer("error\n", AnswerKind::Other);
    }
}

void Server::select(Connection* connection, const QByteArray& argument) {
    // Five digits are enough for 65535 and too few to overflow toInt(). Anything else, including a
    // missing argument, becomes 0 and is refused below.
    bool digits = !argument.isEmpty() && argument.size() <= 5;
    for (const char c : argument) {
        digits = digits && c >= '0' && c <= '9';
    }
    const int udpPort = digits ? argument.toInt() : 0;
    // A refused selection keeps the one made before.
    if (options_.selError || udpPort < 1 || udpPort > 65535 ||
        !servers_.contains(static_cast<quint16>(udpPort))) {
        connection->answer("ERROR, invalid id\n", AnswerKind::Sel);
        return;
    }
    connection->selectedPort = static_cast<quint16>(udpPort);
    connection->answer("OK\n", AnswerKind::Sel);
}

void Server::answerList(Connection* connection, AnswerKind kind) {
    // Looked up anew for each request. Without a match the request ends here, so a pl without a
    // selected server is not counted for before-pl.
    const auto it = servers_.find(connection->selectedPort);
    if (it == servers_.end()) {
        connection->answer("ERROR, no server selected\n", kind);
        return;
    }
    switch (kind) {
        case AnswerKind::Si:
            connection->answer(it->serverInfo(), kind);
            break;
        case AnswerKind::Cl:
            connection->answer(it->channelList(), kind);
            break;
        default: {
            // The order is count, change, answer: a "before-pl 2" step already shows in the answer
            // to the second pl. The count belongs to the virtual server, so requests from
            // different clients add up.
            const int request = it->countPlayerListRequest();
            for (const ScenarioStep& step : scenario_) {
                if (step.trigger == ScenarioStep::Trigger::BeforePl && step.plRequest == request &&
                    step.udpPort == it.key()) {
                    // Changes the entry that it points to; the key exists, so the map does not
                    // grow during the loop.
                    applyStep(step);
                }
            }
            connection->answer(it->playerList(), kind);
            break;
        }
    }
}

// Carries out one scripted change and logs it, also when the virtual server refused it.
// step.udpPort must be a key of servers_, because QMap's operator[] would insert a default entry
// for an unknown port.
void Server::applyStep(const ScenarioStep& step) {
    VirtualServer& vs = servers_[step.udpPort];
    bool done = false;
    switch (step.action) {
        case ScenarioStep::Action::Join:
            done = vs.join(step.channelId, step.nick);
            break;
        case ScenarioStep::Action::Leave:
            done = vs.leave(step.nick);
            break;
        case ScenarioStep::Action::Rename:
            done = vs.rename(step.nick, step.newNick);
            break;
        case ScenarioStep::Action::Move:
            done = vs.move(step.nick, step.channelId);
            break;
    }
    // The last two texts go into a single arg() call, so a "%4" inside a nick is not taken for the
    // placeholder of the suffix.
    log(QStringLiteral("%1: scenario line %2: %3%4")
            .arg(step.udpPort)
            .arg(step.line)
            .arg(describe(step), done ? QString()
                                      : QStringLiteral(" skipped (no such player, or "
                                                       "nothing to change)")));
}

// Makes one random change on one random virtual server per timer tick. It needs at least one
// virtual server, or there would be no port to pick.
void Server::churn() {
    const QList<quint16> ports = servers_.keys();
    const quint16 udpPort = ports.at(static_cast<qsizetype>(rng_.bounded(ports.size())));
    VirtualServer& vs = servers_[udpPort];
    const QList<QByteArray> present = vs.nicks();
    QList<QByteArray> unused;
    for (const QByteArray& nick : nickPool_) {
        if (!present.contains(nick)) {
            unused.append(nick);
        }
    }
    // The list must not be empty; the choices below see to that for present, unused and others.
    const auto pick = [this](const auto& list) {
        return list.at(static_cast<qsizetype>(rng_.bounded(static_cast<int>(list.size()))));
    };

    enum { Join, Leave, Rename, Move };
    int action = static_cast<int>(rng_.bounded(4));
    // With nobody there, only a join is possible. With every pool nick in use, join and rename
    // have no new name to give, so a leave takes their place: a drawn Rename becomes Leave.
    if (present.isEmpty()) {
        action = Join;
    } else if (unused.isEmpty() && (action == Join || action == Rename)) {
        action = Leave;
    }
    ScenarioStep step;
    step.udpPort = udpPort;
    switch (action) {
        case Join:
            step.action = ScenarioStep::Action::Join;
            step.nick = pick(unused);
            step.channelId = pick(vs.channelIds());
            vs.join(step.channelId, step.nick);
            break;
        case Leave:
            step.action = ScenarioStep::Action::Leave;
            step.nick = pick(present);
            vs.leave(step.nick);
            break;
        case Rename:
            step.action = ScenarioStep::Action::Rename;
            step.nick = pick(present);
            step.newNick = pick(unused);
            vs.rename(step.nick, step.newNick);
            break;
        default: {
            step.action = ScenarioStep::Action::Move;
            step.nick = pick(present);
            QList<int> others = vs.channelIds();
            others.removeAll(vs.channelOf(step.nick));
            // With a single channel there is nowhere to go, so this tick passes without a change
            // or a log line.
            if (others.isEmpty()) {
                return;
            }
            step.channelId = pick(others);
            vs.move(step.nick, step.channelId);
            break;
        }
    }
    log(QStringLiteral("%1: churn: %2").arg(udpPort).arg(describe(step)));
}

}  // namespace ts2sim
