// Console lines as terminal text: colour runs as ANSI escape sequences, or plain text.
#pragma once

#include <QString>

#include "console/console_view.h"

enum class ColorMode { Plain, Palette256, TrueColor };

// The terminal's own text colour: a run of this colour is drawn in the default colour. Every
// colour of the code table is opaque, so a transparent value cannot clash with one.
constexpr QRgb kTerminalDefaultColor = 0x00000000u;

// Plain without a terminal or with NO_COLOR set (any value but the empty one); 24-bit colour
// when COLORTERM says the terminal has it; the 256-colour palette otherwise.
ColorMode chooseColorMode(bool isTerminal, const QByteArray& noColor, const QByteArray& colorTerm);

// The line with an SGR sequence before each run and a reset at the end of a coloured line.
// Control characters of the text are shown as "?", so received text cannot drive the terminal.
QString renderAnsi(const ConsoleLine& line, ColorMode mode);
// A line with "^" colour codes, drawn in `defaultColor` where no code applies.
QString renderCodedLine(const QString& codedLine, ColorMode mode,
                        QRgb defaultColor = kTerminalDefaultColor);

// Received text made harmless for a terminal: every control character (C0, DEL and the C1
// range, which some terminals take as escape sequences) becomes "?". Everything the client
// prints of what it received goes through here.
QString terminalSafe(QStringView text);

// The SGR sequence that selects `color`, or "" in the plain mode.
QString ansiColor(QRgb color, ColorMode mode);
