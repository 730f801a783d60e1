// Command-line options of the TeamSpeak 2 query simulator.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include "../common/link_front.h"

namespace ts2sim {

// The answers that --cut and --mute can name.
enum class AnswerKind { Greeting, Sel, Si, Cl, Pl, Other };

// One virtual server: its UDP port and which capture it serves (1 or 2).
struct VirtualServerChoice {
    quint16 udpPort = 0;
    int dataSet = 1;
};

enum class SplitMode { None, Offsets, Random, Sweep };

struct Options {
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 51234;
    QList<VirtualServerChoice> servers;  // default: 8767 = 1, 8768 = 2
    bool quiet = false;
    bool lfOnly = false;
    SplitMode split = SplitMode::None;
    QList<qsizetype> splitOffsets;  // SplitMode::Offsets, ascending, no duplicates
    int pieceDelayMs = 0;
    int answerDelayMs = 0;
    bool selError = false;
    QList<AnswerKind> cut;
    QList<AnswerKind> mute;
    int churnMs = 0;  // 0 = no churn
    QString scenarioFile;
    quint32 seed = 0;
    bool seedGiven = false;
    bool empty = false;  // every virtual server starts without players
    simlink::LinkOptions link;
};

enum class ParseResult { Ok, Help, Error };

// Parses the arguments (program name first). On Help, text holds the help;
// on Error, text holds the message.
ParseResult parseOptions(const QStringList& arguments, Options* options, QString* text);

}  // namespace ts2sim
