// Scenario scripts: player changes on the virtual servers, timed or tied to
// the n-th player-list request.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ts2sim {

struct ScenarioStep {
    enum class Trigger { At, BeforePl };
    enum class Action { Join, Leave, Rename, Move };
    Trigger trigger = Trigger::At;
    qint64 atMs = 0;    // At: from the start of the program
    int plRequest = 0;  // BeforePl: the virtual server's n-th "pl", from 1
    Action action = Action::Join;
    quint16 udpPort = 0;
    int channelId = -1;  // Join, Move
    QByteArray nick;     // Windows-1252
    QByteArray newNick;  // Rename
    int line = 0;
};

// Reads a script: per line "at SECONDS" or "before-pl N" followed by
//   join UDPPORT CHANNELID "Nick" | leave UDPPORT "Nick" |
//   rename UDPPORT "Old" "New"    | move UDPPORT "Nick" CHANNELID
// "#" comment lines and blank lines are skipped. Names are read as UTF-8 and
// stored as Windows-1252 (a line that is not UTF-8 is taken as Windows-1252
// already). On error returns false with error naming the file and line.
bool loadScenario(const QString& path, QList<ScenarioStep>* steps, QString* error);

}  // namespace ts2sim
