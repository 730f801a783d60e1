/*
 * Turns a scenario script into a list of steps, one for each line that is neither blank nor a
 * comment. A line loses its line ending, is split into words and quoted names, and is then read by
 * position: trigger, its value, action, UDP port, arguments. The first failed check ends the load
 * with a message that carries path and line number. Steps gather in a local list that is handed
 * over only after the last line has passed, so a failed load leaves the caller's list as it was.
 */
#include "scenario.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>

#include "text.h"

namespace ts2sim {

namespace {

// The flag outlives the quotes themselves, so that "at" in quotes is not taken for a keyword, nor
// "42" in quotes for a number.
struct Token {
    QByteArray text;
    bool quoted = false;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Words separated by blanks; a name is written in double quotes and may hold
// blanks (and "#", as real nicks do).
bool tokenize(const QByteArray& line, QList<Token>* tokens, QString* why) {
    qsizetype i = 0;
    while (true) {
        while (i < line.size() && isBlank(line.at(i))) {
            ++i;
        }
        if (i >= line.size()) {
            return true;
        }
        Token token;
        if (line.at(i) == '"') {
            // There is no escape: the next quote ends the name, so a name cannot hold one. Two
            // quotes in a row give an empty quoted token.
            const qsizetype end = line.indexOf('"', i + 1);
            if (end < 0) {
                *why = QStringLiteral("a name has no closing quote");
                return false;
            }
            token.text = line.mid(i + 1, end - i - 1);
            token.quoted = true;
            i = end + 1;
            // Without this check, "Kalle"5 would pass as two tokens.
            if (i < line.size() && !isBlank(line.at(i))) {
                *why = QStringLiteral("a blank must follow the closing quote of a name");
                return false;
            }
        } else {
            const qsizetype start = i;
            while (i < line.size() && !isBlank(line.at(i))) {
                if (line.at(i) == '"') {
                    *why = QStringLiteral("a quote inside a word");
                    return false;
                }
                ++i;
            }
            token.text = line.mid(start, i - start);
        }
        tokens->append(token);
    }
}

// Takes plain digits only, since toLongLong() alone would also accept a sign, as in "+5". A number
// too long for 64 bits clears ok. value is written only on success.
bool wholeNumber(const Token& token, qint64 min, qint64 max, qint64* value) {
    if (token.quoted || token.text.isEmpty()) {
        return false;
    }
    for (const char c : token.text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    bool ok = false;
    const qint64 v = token.text.toLongLong(&ok);
    if (!ok || v < min || v > max) {
        return false;
    }
    *value = v;
    return true;
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // QStringDecoder converts lazily, so the result must become a QString before hasError() can
    // tell anything. Stateless makes a sequence cut off at the end count as an error instead of
    // waiting for a next call.
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

}  // namespace

bool loadScenario(const QString& path, QList<ScenarioStep>* steps, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QList<ScenarioStep> loaded;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        QByteArray line = file.readLine(64 * 1024);
        // A carriage return left by a CR LF ending would stick to the last token and, after a
        // name, fail the blank-after-quote check.
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        // A UTF-8 byte order mark would otherwise become part of the first word, and neither "#"
        // nor "at" would be recognised.
        if (lineNo == 1 && line.startsWith("\xEF\xBB\xBF")) {
            line.remove(0, 3);
        }
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return false;
        };
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) {
            continue;
        }
        QList<Token> t;
        QString why;
        if (!tokenize(line, &t, &why)) {
            return fail(why);
        }

        // Decided for the line as a whole, so all its names are read the same way. The bytes 4A FC
        // 72 67 65 6E are not valid UTF-8 and stay as they are; 4A C3 BC 72 67 65 6E is valid and
        // has C3 BC turned into FC.
        const bool isUtf8 = isValidUtf8(line);
        const auto name = [&](const Token& token, QByteArray* out) {
            if (!token.quoted) {
                why = QStringLiteral("a name must be written in double quotes");
                return false;
            }
            QByteArray bytes = token.text;
            if (isUtf8 && !toWindows1252(QString::fromUtf8(token.text), &bytes)) {
                why = QStringLiteral("name \"%1\" has a character outside Windows-1252")
                          .arg(QString::fromUtf8(token.text));
                return false;
            }
            for (const char c : bytes) {
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    why = QStringLiteral("a name must not hold control characters");
                    return false;
                }
            }
            *out = bytes;
            return true;
        };

        ScenarioStep step;
        step.line = lineNo;
        const QByteArray when = t.isEmpty() || t.at(0).quoted ? QByteArray() : t.at(0).text;
        qint64 v = 0;
        if (when == "at" && t.size() >= 2 && !t.at(1).quoted) {
            bool ok = false;
            const double seconds = t.at(1).text.toDouble(&ok);
            if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 1e6) {
                return fail(QStringLiteral("at needs seconds from 0 to 1000000"));
            }
            step.trigger = ScenarioStep::Trigger::At;
            // Rounds instead of truncating, so that binary fractions do not lose a millisecond:
            // "at 1.005" is stored as 1005.
            step.atMs = std::llround(seconds * 1000);
        } else if (when == "before-pl" && t.size() >= 2) {
            if (!wholeNumber(t.at(1), 1, 1000000000, &v)) {
                return fail(QStringLiteral("before-pl needs a request number from 1 up"));
            }
            step.trigger = ScenarioStep::Trigger::BeforePl;
            step.plRequest = static_cast<int>(v);
        } else {
            return fail(QStringLiteral("a line starts with \"at SECONDS\" or \"before-pl N\""));
        }

        const QByteArray verb = t.size() >= 3 && !t.at(2).quoted ? t.at(2).text : QByteArray();
        // Counts the tokens from the UDP port on: at 5 leave 8767 "Kalle" has five tokens, so args
        // is 2. Each branch tests args first, which keeps t.at(4) and t.at(5) within the list.
        const qsizetype args = t.size() - 3;
        QString usage;
        bool ok = false;
        if (verb == "join") {
            step.action = ScenarioStep::Action::Join;
            usage = QStringLiteral("join UDPPORT CHANNELID \"Nick\"");
            ok = args == 3 && wholeNumber(t.at(4), 0, 2147483647, &v) && name(t.at(5), &step.nick);
            // If a check failed, v may still hold the before-pl number or 0. That does no harm,
            // because such a step is dropped below.
            step.channelId = static_cast<int>(v);
        } else if (verb == "leave") {
            step.action = ScenarioStep::Action::Leave;
            usage = QStringLiteral("leave UDPPORT \"Nick\"");
            ok = args == 2 && name(t.at(4), &step.nick);
        } else if (verb == "rename") {
            step.action = ScenarioStep::Action::Rename;
            usage = QStringLiteral("rename UDPPORT \"Old\" \"New\"");
            ok = args == 3 && name(t.at(4), &step.nick) && name(t.at(5), &step.newNick);
        } else if (verb == "move") {
            step.action = ScenarioStep::Action::Move;
            usage = QStringLiteral("move UDPPORT \"Nick\" CHANNELID");
            ok = args == 3 && name(t.at(4), &step.nick) && wholeNumber(t.at(5), 0, 2147483647, &v);
            step.channelId = static_cast<int>(v);
        } else {
            return fail(QStringLiteral("expected join, leave, rename or move after the time"));
        }
        qint64 udp = 0;
        // A true ok implies at least five tokens, so t.at(3) exists; the order of the two tests
        // matters.
        if (!ok || !wholeNumber(t.at(3), 1, 65535, &udp)) {
            return fail(why.isEmpty() ? QStringLiteral("expected %1").arg(usage)
                                      : QStringLiteral("%1 (expected %2)").arg(why, usage));
        }
        step.udpPort = static_cast<quint16>(udp);
        loaded.append(step);
    }
    *steps = loaded;
    return true;
}

}  // namespace ts2sim
