// addon-sim: a stand-in for the Zarnik add-on's TCP text interface.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

#include "accounts.h"
#include "options.h"
#include "scenario.h"
#include "server.h"

// Sets the simulator up in dependent steps, then runs the event loop. Exit code 0 follows a help
// request, 2 means bad options or an unusable accounts or scenario file, and 1 means that a
// listening port could not be opened. One text variable carries the help text or the message of
// whichever step failed.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("addon-sim"));

    addonsim::Options options;
    QString text;
    switch (addonsim::parseOptions(app.arguments(), &options, &text)) {
        case addonsim::ParseResult::Help:
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return 0;
        case addonsim::ParseResult::Error:
            std::fprintf(stderr, "addon-sim: %s\n", text.toLocal8Bit().constData());
            return 2;
        case addonsim::ParseResult::Ok:
            break;
    }
    // Must run before options is copied for the server, or the server would not get the drawn
    // seed. The seed is printed below, so that a run can be repeated with it.
    if (!options.seedGiven) {
        options.seed = QRandomGenerator::system()->generate();
    }

    addonsim::AccountStore accounts;
    accounts.setDefaults();
    // The default accounts stay in use unless a file is given, whose accounts then replace them.
    if (!options.accountsFile.isEmpty() && !accounts.loadFile(options.accountsFile, &text)) {
        std::fprintf(stderr, "addon-sim: %s\n", text.toLocal8Bit().constData());
        return 2;
    }
    QList<addonsim::ScenarioStep> scenario;
    if (!options.scenarioFile.isEmpty() &&
        !addonsim::loadScenario(options.scenarioFile, &scenario, &text)) {
        std::fprintf(stderr, "addon-sim: %s\n", text.toLocal8Bit().constData());
        return 2;
    }

    // Behind a remote-like link the server itself listens on a free loopback port.
    addonsim::Options inner = options;
    if (options.link.active()) {
        inner.host = QHostAddress(QHostAddress::LocalHost);
        // Port 0 lets the system choose a free port. The real number is known only after start(),
        // so the server must be started before the front can be told where to connect.
        inner.port = 0;
    }
    addonsim::Server server(inner, accounts, scenario);
    if (!server.start(&text)) {
        std::fprintf(stderr, "addon-sim: %s\n", text.toLocal8Bit().constData());
        return 1;
    }
    simlink::LinkFront front(options.link);
    QHostAddress address = server.address();
    quint16 port = server.port();
    if (options.link.active()) {
        if (!front.listen(options.host, options.port, server.port(), &text)) {
            std::fprintf(stderr, "addon-sim: %s\n", text.toLocal8Bit().constData());
            return 1;
        }
        address = front.address();
        port = front.port();
    }
    std::printf("addon-sim listening on %s:%u\n", address.toString().toLocal8Bit().constData(),
                static_cast<unsigned>(port));
    // Output to a pipe is buffered and exec() does not return until shutdown, so without the flush
    // a program waiting for this line would not see it.
    std::fflush(stdout);
    if (!options.quiet) {
        std::printf("seed %u, %d players, %lld accounts, event rate %g/s%s\n", options.seed,
                    options.players, static_cast<long long>(accounts.accounts().size()),
                    options.flood > 0 ? 0.0 : options.rate,
                    options.flood > 0 ? " (flood mode)" : "");
        std::fflush(stdout);
    }
    return QCoreApplication::exec();
}
