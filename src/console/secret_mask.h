// Typed lines that carry a password are sent as typed but shown, logged and kept in the history
// with the password replaced by asterisks.
#pragma once

#include <QString>

QString MaskSecrets(const QString& line);
