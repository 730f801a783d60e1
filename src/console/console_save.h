// "Save console to file": the console's plain text as Windows-1252 with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>

class ConsoleView;

// The file's bytes for the console text (lines joined by "\n"): each line ends in CR LF;
// an empty console gives an empty file.
QByteArray ConsoleFileBytes(const QString& plainText);

// Asks for a file name proposing `hostName` (".log" added when the name has no extension),
// asks before replacing a file, and writes the console. A file that cannot be written is
// reported with its name. True when the file was written.
bool SaveConsoleToFile(const ConsoleView& view, const QString& hostName);
