// Checks on values that go back to the add-on as arguments of a command line. They come from
// answer rows (other people's text) or from edit boxes; a line end or control byte would start
// a second command, and a space would shift the arguments.
#pragma once

#include <QString>

namespace commandargs {

// Not empty, no space, no control byte (below 32, 127, and the C1 range).
bool isWord(const QString& value);
// Not empty, digits 0-9 only.
bool isNumber(const QString& value);
// Not empty, no control byte; spaces allowed (the rest of a line, a password).
bool isText(const QString& value);

// The error texts for a refused value, naming what it is ("user name", "GUID"...).
QString notAWordMessage(const QString& what, const QString& value);
QString notANumberMessage(const QString& what, const QString& value);
QString notATextMessage(const QString& what);

}  // namespace commandargs
