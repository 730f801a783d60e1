// The options page's "Test connection": one attempt on a thread of its own, so a server that
// takes its time never freezes the window.
#pragma once

#include <QObject>
#include <QString>

#include "history/team_database.h"

class TeamConnectionTest : public QObject {
    Q_OBJECT
public:
    explicit TeamConnectionTest(const TeamDatabaseLimits& limits = {}, QObject* parent = nullptr);

    // Starts an attempt unless one runs; false when one does.
    bool start(const TeamDatabaseConfig& config);
    bool running() const { return m_running; }

signals:
    // `message` is one sentence for the user; it never holds the password.
    void finished(bool ok, const QString& message);

private:
    TeamDatabaseLimits m_limits;
    bool m_running = false;
};
