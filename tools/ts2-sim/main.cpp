// ts2-sim: a stand-in for a TeamSpeak 2 server's TCP query port.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <utility>

#include "options.h"
#include "scenario.h"
#include "server.h"
#include "virtual_server.h"

namespace {

// Messages go to stderr, which leaves stdout to the help text and the listening line.
void fail(const QString& text) {
    std::fprintf(stderr, "ts2-sim: %s\n", text.toLocal8Bit().constData());
}

// Steps must name a virtual server that exists and, where they take one, a
// channel of that server; players come and go, so their nicks are checked
// only when a step runs.
bool checkScenario(const QString& path, const QList<ts2sim::ScenarioStep>& steps,
                   const QMap<quint16, ts2sim::VirtualServer>& servers, QString* error) {
    // Stops at the first bad step and names its script line in the message.
    for (const ts2sim::ScenarioStep& step : steps) {
        const auto it = servers.constFind(step.udpPort);
        if (it == servers.cend()) {
            *error = QStringLiteral("%1:%2: no virtual server on UDP port %3")
                         .arg(path)
                         .arg(step.line)
                         .arg(step.udpPort);
            return false;
        }
        const bool takesChannel = step.action == ts2sim::ScenarioStep::Action::Join ||
                                  step.action == ts2sim::ScenarioStep::Action::Move;
        if (takesChannel && !it->hasChannel(step.channelId)) {
            *error = QStringLiteral("%1:%2: no channel %3 on UDP port %4")
                         .arg(path)
                         .arg(step.line)
                         .arg(step.channelId)
                         .arg(step.udpPort);
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns 2 for a bad command line or scenario, and 1 when a capture does not load or a port
// cannot be listened on.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ts2-sim"));

    ts2sim::Options options;
    QString text;
    switch (ts2sim::parseOptions(app.arguments(), &options, &text)) {
        case ts2sim::ParseResult::Help:
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return 0;
        case ts2sim::ParseResult::Error:
            fail(text);
            return 2;
        case ts2sim::ParseResult::Ok:
            break;
    }
    // Drawn before options is copied into inner below, so the server gets this seed as well.
    if (!options.seedGiven) {
        options.seed = QRandomGenerator::system()->generate();
    }

    QMap<quint16, ts2sim::VirtualServer> servers;
    // Each port loads a VirtualServer of its own, even where two ports name the same data set.
    // parseOptions() refuses a repeated port, so insert() never replaces an entry.
    for (const ts2sim::VirtualServerChoice& choice : options.servers) {
        ts2sim::VirtualServer server;
        if (!server.loadCapture(choice.dataSet, &text)) {
            fail(text);
            return 1;
        }
        if (options.empty) {
            server.clearPlayers();
        }
        servers.insert(choice.udpPort, server);
    }

    QList<ts2sim::ScenarioStep> scenario;
    // The order of the conditions matters: steps are checked only after they loaded, and whichever
    // call fails has left its message in text.
    if (!options.scenarioFile.isEmpty() &&
        (!ts2sim::loadScenario(options.scenarioFile, &scenario, &text) ||
         !checkScenario(options.scenarioFile, scenario, servers, &text))) {
        fail(text);
        return 2;
    }

    // Behind a remote-like link the server itself listens on a free loopback port.
    ts2sim::Options inner = options;
    if (options.link.active()) {
        inner.host = QHostAddress(QHostAddress::LocalHost);
        inner.port = 0;
    }
    // servers is moved from here, so the scenario check above had to come first.
    ts2sim::Server server(inner, std::move(servers), scenario);
    if (!server.start(&text)) {
        fail(text);
        return 1;
    }
    simlink::LinkFront front(options.link);
    QHostAddress address = server.address();
    quint16 port = server.port();
    if (options.link.active()) {
        // The server is started before this because its real port is known only once it listens.
        if (!front.listen(options.host, options.port, server.port(), &text)) {
            fail(text);
            return 1;
        }
        address = front.address();
        port = front.port();
    }
    // Printed when everything is listening, with the port actually bound, so a caller that passed
    // port 0 can learn it.
    std::printf("listening on %s:%u\n", address.toString().toLocal8Bit().constData(),
                static_cast<unsigned>(port));
    // Stdout is usually fully buffered when it goes to a pipe, and the line would stay there while
    // the event loop runs.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
