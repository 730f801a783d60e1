// Scenario scripts: lines sent to every client after its login.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace addonsim {

struct ScenarioStep {
    enum class Kind { Send, Wait, Close };
    Kind kind = Kind::Send;
    QByteArray text;  // Send: the line as written, without line end
    int ms = 0;       // Wait
};

// Reads "send <text>", "wait <ms>", "close", "#" comments and blank lines.
// On error returns false with error naming the file and line.
bool loadScenario(const QString& path, QList<ScenarioStep>* steps, QString* error);

}  // namespace addonsim
