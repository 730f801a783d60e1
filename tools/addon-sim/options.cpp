/*
 * Turns the command line into an Options struct, or into a text that tells the caller why there is
 * none. The options are declared first, then parsed in one go, and then checked one after the
 * other, with the first bad value ending the run. Nothing here prints, exits or opens a file; the
 * caller acts on the ParseResult and the text.
 */
#include "options.h"

#include <QCommandLineParser>
#include <limits>

namespace addonsim {

// Fields are written as their checks pass, so after Error the struct may be half filled: with
// "--port 5000 --rate x", port is already 5000. Use options only after Ok.
ParseResult parseOptions(const QStringList& arguments, Options* options, QString* text) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulator of the Zarnik add-on's line-based TCP interface."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    // For host, port, rate and players the default string given here is what counts, because the
    // value is read even when the option is absent and overwrites the initialiser in Options. A
    // new default must go here, into the help text and into the struct.
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port (default 27960; 0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("27960"));
    const QCommandLineOption accounts(
        QStringLiteral("accounts"), QStringLiteral("Account file (default: admin/admin, mod/mod)."),
        QStringLiteral("file"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Event lines per second (default 2; 0 = none)."),
                                  QStringLiteral("n"), QStringLiteral("2"));
    // Without a default value, the option reads as an empty string when absent, which is why it is
    // tested with isSet before conversion.
    const QCommandLineOption flood(QStringLiteral("flood"),
                                   QStringLiteral("Flood mode: event lines per second per client."),
                                   QStringLiteral("n"));
    const QCommandLineOption floodTotal(
        QStringLiteral("flood-total"),
        QStringLiteral("Flood lines per client, then \"ZRK-INFO: flood done\"."),
        QStringLiteral("m"));
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("Scenario script run for every logged-in client."), QStringLiteral("file"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Append every received line to this file."),
                                    QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Random seed for a reproducible match."),
                                  QStringLiteral("n"));
    const QCommandLineOption hostname(QStringLiteral("hostname"),
                                      QStringLiteral("The server's name (sv_hostname)."),
                                      QStringLiteral("name"));
    const QCommandLineOption players(QStringLiteral("players"),
                                     QStringLiteral("Players at start, 0 to 24 (default 16)."),
                                     QStringLiteral("n"), QStringLiteral("16"));
    const QCommandLineOption noStats(
        QStringLiteral("no-stats"),
        QStringLiteral("Answer /playerstats with \"Stats are deactivated\"."));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Print only the listening line and errors."));
    parser.addOptions({help, host, port, accounts, rate, flood, floodTotal, scenario, record, seed,
                       hostname, players, noStats, quiet});
    // Must come before parse(), which rejects options it has not been told about.
    simlink::addLinkOptions(parser);

    // parse() reports failure by its return value, where process() would end the program itself.
    if (!parser.parse(arguments)) {
        *text = parser.errorText();
        return ParseResult::Error;
    }
    // Tested before the values are checked, so "--help --port abc" still shows the help; an
    // unknown option next to --help is an error already.
    if (parser.isSet(help)) {
        *text = parser.helpText();
        return ParseResult::Help;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *text = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return ParseResult::Error;
    }

    // Reads a whole number within min and max, both included. Text that is no number or overflows
    // 64 bits clears ok, and *out then keeps its old value. The message uses the last, long name:
    // "--port needs a whole number from 0 to 65535".
    const auto integer = [&](const QCommandLineOption& opt, qint64 min, qint64 max, qint64* out) {
        bool ok = false;
        const qint64 v = parser.value(opt).toLongLong(&ok);
        if (!ok || v < min || v > max) {
            *text = QStringLiteral("--%1 needs a whole number from %2 to %3")
                        .arg(opt.names().constLast())
                        .arg(min)
                        .arg(max);
            return false;
        }
        *out = v;
        return true;
    };

    // Takes literal addresses only; a host name such as "localhost" is refused, as no lookup is
    // done.
    if (!options->host.setAddress(parser.value(host))) {
        *text = QStringLiteral("--host needs an IP address, got %1").arg(parser.value(host));
        return ParseResult::Error;
    }
    qint64 v = 0;
    if (!integer(port, 0, 65535, &v)) {
        return ParseResult::Error;
    }
    options->port = static_cast<quint16>(v);
    bool ok = false;
    // Fractions are allowed: 0.5 means one line every two seconds.
    options->rate = parser.value(rate).toDouble(&ok);
    if (!ok || options->rate < 0 || options->rate > 100000) {
        *text = QStringLiteral("--rate needs a number from 0 to 100000");
        return ParseResult::Error;
    }
    if (parser.isSet(flood)) {
        if (!integer(flood, 0, 100000000, &options->flood)) {
            return ParseResult::Error;
        }
    }
    if (parser.isSet(floodTotal)) {
        if (!integer(floodTotal, 0, std::numeric_limits<qint64>::max() / 2, &options->floodTotal)) {
            return ParseResult::Error;
        }
    }
    if (parser.isSet(seed)) {
        // The upper bound is the largest quint32, so the cast below loses nothing; 4294967296
        // would wrap to 0.
        if (!integer(seed, 0, 4294967295LL, &v)) {
            return ParseResult::Error;
        }
        options->seed = static_cast<quint32>(v);
        // Tells an explicit "--seed 0" from no seed at all, since both leave seed at 0.
        options->seedGiven = true;
    }
    if (parser.isSet(hostname)) {
        options->hostname = parser.value(hostname).toUtf8();
    }
    // The limit of 24 equals Match::kMaxClients but is written out here and in the help text, so
    // the three must change together.
    if (!integer(players, 0, 24, &v)) {
        return ParseResult::Error;
    }
    options->players = static_cast<int>(v);
    // An absent file option gives an empty string.
    options->accountsFile = parser.value(accounts);
    options->scenarioFile = parser.value(scenario);
    options->recordFile = parser.value(record);
    options->statsEnabled = !parser.isSet(noStats);
    options->quiet = parser.isSet(quiet);
    if (!simlink::readLinkOptions(parser, &options->link, text)) {
        return ParseResult::Error;
    }
    return ParseResult::Ok;
}

}  // namespace addonsim
