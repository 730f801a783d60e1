// A one-shot run: log in, send the commands and the query, print the replies or the answer
// block, and end with the exit status that says how it went.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "cli/ansi_render.h"
#include "cli/cli_options.h"

class CliSession;

class OneShotRunner : public QObject {
    Q_OBJECT
public:
    // `out` receives what goes to standard output, `err` the messages for standard error.
    using Writer = std::function<void(const QByteArray&)>;

    OneShotRunner(CliSession& session, const CliOptions& options, ColorMode colors, Writer out,
                  Writer err, QObject* parent = nullptr);

    void start(const QString& host, int port);

    // The first command (or the query) the account's command list lacks; empty when none.
    static QString missingCommand(const QStringList& accountCommands, const QStringList& lines,
                                  CliOptions::Query query);

signals:
    void finished(int exitCode);

private:
    enum class Phase { Login, Settle, Run, Done };

    void onLoggedIn();
    void onFence();
    void printResult();
    void finish(int code, const QString& message = QString());

    CliSession& m_session;
    const CliOptions m_options;
    const ColorMode m_colors;
    Writer m_out;
    Writer m_err;
    Phase m_phase = Phase::Login;
    QStringList m_replies;
    QTimer m_timeout;
};
