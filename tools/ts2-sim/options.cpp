/*
 * Turns the command line into an Options, checking the values one after another. The first bad one
 * puts a message in text and ends the work, so options may be half filled and is complete only
 * when Ok is returned. The order matters in places: the split mode must be known before the
 * default piece delay is chosen, and the cut and mute lists must both be read before they are
 * compared. The link options are declared and read by simlink's helpers on the same parser.
 */
#include "options.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>

namespace ts2sim {

namespace {

// One hour, 3600000 ms, which fits the int fields the delays are stored in.
constexpr int kMaxDelayMs = 3600 * 1000;

// The match is exact, case included. AnswerKind::Other has no name here, so such answers can be
// neither cut nor muted from the command line.
bool answerKindFromName(const QString& name, AnswerKind* kind) {
    static const struct {
        const char* name;
        AnswerKind kind;
    } kNames[] = {{"greeting", AnswerKind::Greeting},
                  {"sel", AnswerKind::Sel},
                  {"si", AnswerKind::Si},
                  {"cl", AnswerKind::Cl},
                  {"pl", AnswerKind::Pl}};
    for (const auto& entry : kNames) {
        if (name == QLatin1String(entry.name)) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

// Both bounds are inclusive. Empty text, a fraction or a number too large for 64 bits fails the
// conversion, and value is written only on success.
bool wholeNumber(const QString& text, qint64 min, qint64 max, qint64* value) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max) {
        return false;
    }
    *value = v;
    return true;
}

}  // namespace

ParseResult parseOptions(const QStringList& arguments, Options* options, QString* text) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulator of a TeamSpeak 2 server's TCP query port, serving answers captured on two "
        "public servers."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Query port (default 51234; 0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("51234"));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Virtual server UDPPORT serving capture 1 (Hamburg-Funk) or 2 (UBH); "
                       "repeatable, replaces the default 8767=1 and 8768=2."),
        QStringLiteral("UDPPORT=1|2"));
    const QCommandLineOption lf(QStringLiteral("lf"),
                                QStringLiteral("End the lines sent with LF only (default CR LF)."));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("No log on stderr, errors aside."));
    const QCommandLineOption split(
        QStringLiteral("split"),
        QStringLiteral("Write every answer in pieces: cut at these byte offsets (comma list, "
                       "e.g. 3,17), at 1 to 3 random offsets (random), or, on the n-th "
                       "connection counted from 0, at offset n (sweep)."),
        QStringLiteral("offsets|random|sweep"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Random seed for --split random and --churn."),
                                  QStringLiteral("n"));
    const QCommandLineOption pieceDelay(
        QStringLiteral("piece-delay"),
        QStringLiteral("Pause between the pieces of an answer (default 5 when splitting)."),
        QStringLiteral("ms"));
    const QCommandLineOption answerDelay(
        QStringLiteral("answer-delay"),
        QStringLiteral("Wait before each answer, greeting included (default 0)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption selError(
        QStringLiteral("sel-error"),
        QStringLiteral("Answer every \"sel\" with \"ERROR, invalid id\"."));
    const QCommandLineOption cut(
        QStringLiteral("cut"),
        QStringLiteral("Close the connection after the first half of the answer to CMD "
                       "(greeting, sel, si, cl or pl)."),
        QStringLiteral("CMD"));
    const QCommandLineOption mute(
        QStringLiteral("mute"),
        QStringLiteral("From the answer to CMD on (greeting, sel, si, cl or pl), send nothing "
                       "and keep the connection open."),
        QStringLiteral("CMD"));
    const QCommandLineOption churn(
        QStringLiteral("churn"),
        QStringLiteral("Every SECONDS a random join, leave, rename or move (default 0 = off)."),
        QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("Script of player changes: lines 'at SECONDS|before-pl N' followed by "
                       "'join UDPPORT CHANNELID \"Nick\"', 'leave UDPPORT \"Nick\"', "
                       "'rename UDPPORT \"Old\" \"New\"' or 'move UDPPORT \"Nick\" CHANNELID'."),
        QStringLiteral("file"));
    const QCommandLineOption empty(
        QStringLiteral("empty"),
        QStringLiteral("Every virtual server starts without players; \"pl\" is answered with "
                       "\"ERROR, no data\", as whenever a server is empty."));
    parser.addOptions({help, host, port, server, lf, quiet, split, seed, pieceDelay, answerDelay,
                       selError, cut, mute, churn, scenario, empty});
    // Must come before parse(), which would otherwise report the link options as unknown.
    simlink::addLinkOptions(parser);

    // parse() only reports a problem, where process() would print and exit by itself; this way
    // main() chooses the stream and the exit code. For the same reason the help option is handled
    // by hand below.
    if (!parser.parse(arguments)) {
        *text = parser.errorText();
        return ParseResult::Error;
    }
    // Looked at before the values, so --help works beside a bad value; an unknown option is still
    // an error, since parse() fails first.
    if (parser.isSet(help)) {
        *text = parser.helpText();
        return ParseResult::Help;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *text = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return ParseResult::Error;
    }

    // value() falls back to the option's default, so defaults pass the same range check as typed
    // values. names().constLast() yields the name shown in the message.
    const auto integer = [&](const QCommandLineOption& opt, qint64 min, qint64 max, qint64* out) {
        if (!wholeNumber(parser.value(opt), min, max, out)) {
            *text = QStringLiteral("--%1 needs a whole number from %2 to %3, got %4")
                        .arg(opt.names().constLast())
                        .arg(min)
                        .arg(max)
                        .arg(parser.value(opt));
            return false;
        }
        return true;
    };

    // setAddress() takes only a literal address and looks up no names, so "localhost" is refused.
    if (!options->host.setAddress(parser.value(host))) {
        *text = QStringLiteral("--host needs an IP address, got %1").arg(parser.value(host));
        return ParseResult::Error;
    }
    qint64 v = 0;
    if (!integer(port, 0, 65535, &v)) {
        return ParseResult::Error;
    }
    options->port = static_cast<quint16>(v);

    // Cleared so that the choices given replace whatever the list held, instead of adding to it.
    options->servers.clear();
    for (const QString& choice : parser.values(server)) {
        // "8767=1" gives two parts, port 8767 and data set 1. "8767" gives one part and "8767=1=2"
        // three, and both are refused before at(1) could matter.
        const QStringList parts = choice.split(QLatin1Char('='));
        qint64 udp = 0;
        qint64 set = 0;
        if (parts.size() != 2 || !wholeNumber(parts.at(0), 1, 65535, &udp) ||
            !wholeNumber(parts.at(1), 1, 2, &set)) {
            *text = QStringLiteral(
                        "--server needs UDPPORT=1 or UDPPORT=2 (UDPPORT 1 to 65535), "
                        "got %1")
                        .arg(choice);
            return ParseResult::Error;
        }
        // main() keys its virtual servers by UDP port, so a second entry for a port would silently
        // replace the first.
        for (const VirtualServerChoice& known : options->servers) {
            if (known.udpPort == udp) {
                *text = QStringLiteral("--server names UDP port %1 twice").arg(udp);
                return ParseResult::Error;
            }
        }
        options->servers.append({static_cast<quint16>(udp), static_cast<int>(set)});
    }
    // The default pair applies only when no --server was given; a single --server=9000=2 leaves
    // just that one.
    if (options->servers.isEmpty()) {
        options->servers = {{8767, 1}, {8768, 2}};
    }

    options->lfOnly = parser.isSet(lf);
    options->quiet = parser.isSet(quiet);
    options->selError = parser.isSet(selError);

    if (parser.isSet(split)) {
        const QString value = parser.value(split);
        if (value == QLatin1String("random")) {
            options->split = SplitMode::Random;
        } else if (value == QLatin1String("sweep")) {
            options->split = SplitMode::Sweep;
        } else {
            options->split = SplitMode::Offsets;
            // An empty part, as in "3," or an empty value, is not a number and is refused. Offset
            // 0 is accepted, but Connection::cutOffsets() skips it, as it does offsets at or past
            // the end of an answer.
            for (const QString& part : value.split(QLatin1Char(','))) {
                qint64 offset = 0;
                if (!wholeNumber(part, 0, 1 << 30, &offset)) {
                    *text = QStringLiteral(
                                "--split needs random, sweep or a comma list of byte "
                                "offsets, got %1")
                                .arg(value);
                    return ParseResult::Error;
                }
                options->splitOffsets.append(offset);
            }
            // "17,3,3" becomes 3, 17. Connection::startPieces() relies on this order: each piece
            // runs from the previous offset to the next, and a descending list would send bytes
            // twice.
            std::sort(options->splitOffsets.begin(), options->splitOffsets.end());
            options->splitOffsets.erase(
                std::unique(options->splitOffsets.begin(), options->splitOffsets.end()),
                options->splitOffsets.end());
        }
    }
    if (parser.isSet(seed)) {
        // The upper bound is the largest quint32, so the cast below loses nothing.
        if (!integer(seed, 0, 4294967295LL, &v)) {
            return ParseResult::Error;
        }
        options->seed = static_cast<quint32>(v);
        // A flag of its own is needed because 0 is a valid seed; main() draws a random one only
        // when this is false.
        options->seedGiven = true;
    }
    // Set after the split mode is known. A --piece-delay given without --split is accepted but has
    // no effect, since an unsplit answer is a single piece.
    options->pieceDelayMs = options->split == SplitMode::None ? 0 : 5;
    if (parser.isSet(pieceDelay)) {
        if (!integer(pieceDelay, 0, kMaxDelayMs, &v)) {
            return ParseResult::Error;
        }
        options->pieceDelayMs = static_cast<int>(v);
    }
    if (!integer(answerDelay, 0, kMaxDelayMs, &v)) {
        return ParseResult::Error;
    }
    options->answerDelayMs = static_cast<int>(v);

    // The option may be repeated: "--cut si --cut pl" puts both kinds in the list. An option not
    // given yields no names and leaves the list as it is.
    const auto kinds = [&](const QCommandLineOption& opt, QList<AnswerKind>* out) {
        for (const QString& name : parser.values(opt)) {
            AnswerKind kind = AnswerKind::Other;
            if (!answerKindFromName(name, &kind)) {
                *text = QStringLiteral("--%1 needs greeting, sel, si, cl or pl, got %2")
                            .arg(opt.names().constLast(), name);
                return false;
            }
            out->append(kind);
        }
        return true;
    };
    if (!kinds(cut, &options->cut) || !kinds(mute, &options->mute)) {
        return ParseResult::Error;
    }
    // Connection::answer() tests cut before mute, so for a kind in both lists the mute would never
    // happen; the pair is refused instead.
    for (const AnswerKind kind : options->cut) {
        if (options->mute.contains(kind)) {
            *text = QStringLiteral("--cut and --mute name the same answer");
            return ParseResult::Error;
        }
    }

    bool ok = false;
    const double churnSeconds = parser.value(churn).toDouble(&ok);
    if (!ok || !std::isfinite(churnSeconds) || churnSeconds < 0 || churnSeconds > 86400 ||
        (churnSeconds > 0 && churnSeconds < 0.01)) {
        *text = QStringLiteral("--churn needs seconds: 0 (off) or 0.01 to 86400, got %1")
                    .arg(parser.value(churn));
        return ParseResult::Error;
    }
    // Rounded rather than truncated, so a product a hair below a whole number loses no
    // millisecond; 2.5 gives 2500. The largest value, 86400000, fits an int.
    options->churnMs = static_cast<int>(std::lround(churnSeconds * 1000));
    // Only the name is stored. main() loads the file and takes an empty name as no scenario.
    options->scenarioFile = parser.value(scenario);
    options->empty = parser.isSet(empty);
    // text is passed as the error string, so a bad link option is reported in the same way as the
    // others.
    if (!simlink::readLinkOptions(parser, &options->link, text)) {
        return ParseResult::Error;
    }
    return ParseResult::Ok;
}

}  // namespace ts2sim
