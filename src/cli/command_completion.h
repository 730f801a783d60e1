// Completion of a typed command from the account's command list, as the window program offers
// it: "!ki" finds "!kick", and "/!ki" the silent "/!kick".
#pragma once

#include <QString>
#include <QStringList>

// The full words that complete `typed` (the line's first word), in the list's order; nothing for
// a word that is not a command.
QStringList completeCommand(const QString& typed, const QStringList& commands);
