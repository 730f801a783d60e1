// Asking for the password on the controlling terminal without echoing it.
#pragma once

#include <QString>
#include <optional>

// Nothing when there is no terminal to ask on or the input ended.
std::optional<QString> promptPassword(const QString& prompt);
