// The map a page's server plays, for its statistics: the server information's map name, asked
// for without a window when not known (once per connection) and again when an event line tells
// of another map (at most once a minute), never at every poll.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class CommandRights;
class LineSender;
class ServerInfoLogic;

class StatsMapWatch : public QObject {
    Q_OBJECT
public:
    StatsMapWatch(ServerInfoLogic& info, LineSender& sender, const CommandRights& rights,
                  QObject* parent = nullptr);

    // The map now, or empty while not known (a request is then on its way, where the login may
    // ask for the server information).
    QString map();
    // A received line: one of a map's start asks again.
    void lineReceived(const QString& line);
    // The connection ended: the next one asks again.
    void connectionEnded();

    static bool tellsOfMapChange(const QString& line);

private:
    void ask();

    ServerInfoLogic& m_info;
    LineSender& m_sender;
    const CommandRights& m_rights;
    bool m_asked = false;
    QElapsedTimer m_sinceAsked;
};
