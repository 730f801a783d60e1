// What the add-on session shows and asks of the windows: status bar, captions, the console,
// the other windows' session-bound controls, the reconnect countdown and notifications.
#pragma once

#include <QString>
#include <utility>

class SessionView {
public:
    enum class StatusColor { Default, Connecting, Connected, Error, Disconnected };

    virtual ~SessionView() = default;

    virtual void WriteConsoleLine(const QString& line) = 0;
    virtual void setStatus(const QString& text, StatusColor color) = 0;
    // Window caption, application title and tray hint for a live connection, or the defaults.
    virtual void showConnectedCaptions(const QString& host, int port) = 0;
    virtual void showIdleCaptions() = 0;

    // Connect steps 6 to 10: fresh console and chat, pause off, chat and command list on, maps
    // window asked for its list.
    virtual void connectedUi() = 0;
    // Disconnect steps 4, 5 and 7: player views and active users emptied, server values
    // reset, chat and command list off.
    virtual void disconnectedUi() = 0;
    // Unchecks "Pause update".
    virtual void releasePause() = 0;

    virtual void ApplyCommandRights() = 0;
    virtual void setPlayerTooltips(bool on) = 0;
    virtual bool activeUsersVisible() const = 0;
    virtual void setServerinfoTimer(bool on) = 0;

    virtual bool reconnectVisible() const = 0;
    virtual void showReconnect() = 0;
    // An alert with this entry: the notification window, its sound, the desktop notification,
    // as the notification settings say.
    virtual void raiseAlert(const QString& caption) = 0;
    // A passing note in the status bar that leaves the connection's status text in place.
    virtual void reportProblem(const QString& text) = 0;

    // The login, read from the connect dialog when the connection is made.
    virtual std::pair<QString, QString> credentials() const = 0;
};
