// What an automated action leaves in the player's history.
#pragma once

#include <QString>
#include <optional>

#include "automation/automation_guard.h"
#include "history/player_history.h"

// The entry of a line sent about a player (none for alerts, notes and lines about nobody). The
// command is masked as the log masks it: a configured line may carry a password.
std::optional<HistoryAction> autoHistoryAction(const AutoEffect& effect, const QString& serverKey,
                                               qint64 atMs, const QString& by);
