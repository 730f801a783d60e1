/*
 * Turns a scenario script into a list of steps that the server later plays to a client. The whole
 * file is split at line feeds and parsed line by line with splitWord and parseInt; the first bad
 * line ends the load. Steps collect in a local list, so the caller's list changes only on success.
 */
#include "scenario.h"

#include <QFile>

#include "wire.h"

namespace addonsim {

bool loadScenario(const QString& path, QList<ScenarioStep>* steps, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // Read whole: scripts of a few hundred thousand lines (floods for tests) load at once.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QList<ScenarioStep> loaded;
    loaded.reserve(lines.size());
    int lineNo = 0;
    for (QByteArray line : lines) {
        ++lineNo;
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return false;
        };
        // Used for the blank and comment test alone. Parsing goes on with the untrimmed line, so
        // trailing spaces of a send text survive.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) {
            continue;
        }
        QByteArray rest;
        const QByteArray word = splitWord(line, &rest);
        ScenarioStep step;
        if (word == "send") {
            // Everything after "send " is sent as written, escapes included.
            const qsizetype at = line.indexOf("send") + 4;
            step.kind = ScenarioStep::Kind::Send;
            // One space after the word is dropped and further ones belong to the text: "send" plus
            // two spaces and "hi" gives " hi", and a bare "send" gives an empty line.
            step.text = line.mid(at < line.size() && line.at(at) == ' ' ? at + 1 : at);
        } else if (word == "wait") {
            int ms = -1;
            if (!parseInt(rest.trimmed(), &ms) || ms < 0 || ms > 24 * 3600 * 1000) {
                return fail(QStringLiteral("wait needs milliseconds (0 to 86400000)"));
            }
            step.kind = ScenarioStep::Kind::Wait;
            step.ms = ms;
        } else if (word == "close" && rest.trimmed().isEmpty()) {
            step.kind = ScenarioStep::Kind::Close;
        } else {
            return fail(QStringLiteral("expected send <text>, wait <ms>, close or # comment"));
        }
        loaded.append(step);
    }
    *steps = loaded;
    return true;
}

}  // namespace addonsim
