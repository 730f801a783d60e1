// The two long-running modes: following the event stream (text or JSON lines, for pipes), and
// the interactive console with line editing.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "cli/ansi_render.h"

class CliSession;
class HistoryFile;
class LineEditor;
class Settings;

// What both modes do with the session's life: reconnect as the settings say, end on a refused
// login or when a connection cannot be had and no reconnect is wanted.
class StreamRunner : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<void(const QByteArray&)>;

    StreamRunner(CliSession& session, const Settings& settings, Writer status,
                 QObject* parent = nullptr);

    void start(const QString& host, int port);
    // The user is done: "/quit", close, then finished(0).
    void quit();

signals:
    void finished(int exitCode);

protected:
    void finish(int code);
    CliSession& m_session;
    Writer m_status;
    bool m_quitting = false;

private:
    const Settings& m_settings;
    bool m_done = false;
};

class FollowRunner : public StreamRunner {
    Q_OBJECT
public:
    FollowRunner(CliSession& session, const Settings& settings, bool json, ColorMode colors,
                 Writer out, Writer status, QObject* parent = nullptr);
};

class InteractiveRunner : public StreamRunner {
    Q_OBJECT
public:
    InteractiveRunner(CliSession& session, const Settings& settings, LineEditor& editor,
                      HistoryFile& history, ColorMode colors, QObject* parent = nullptr);

    // A line the user entered: sent as typed, echoed and kept in the history masked.
    void enter(const QString& line);

private:
    LineEditor& m_editor;
    HistoryFile& m_history;
    QTimer m_quitWait;
};
