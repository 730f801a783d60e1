// One simulated virtual server: the captured answers, and its players as rows
// that stay byte for byte as captured until a change touches them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ts2sim {

class VirtualServer {
public:
    // Builds the server from capture 1 (Hamburg-Funk) or 2 (UBH), embedded in
    // the program. False with error when the capture does not have the
    // expected shape.
    bool loadCapture(int dataSet, QString* error);
    // Builds it from the three answers as stored (LF line ends).
    bool load(const QByteArray& si, const QByteArray& cl, const QByteArray& pl, QString* error);

    // The answers, lines ended by LF, each through its "OK" line.
    QByteArray serverInfo() const;
    QByteArray channelList() const { return channelList_; }
    QByteArray playerList() const;

    QByteArray name() const { return name_; }
    const QList<int>& channelIds() const { return channelIds_; }
    bool hasChannel(int id) const { return channelIds_.contains(id); }
    QList<QByteArray> nicks() const;
    int channelOf(const QByteArray& nick) const;  // -1 when nobody has that nick

    // Changes by nick (the first player with it). False when the nick or the
    // channel is not there, or when nothing would change.
    bool join(int channelId, const QByteArray& nick);
    bool leave(const QByteArray& nick);
    // Everyone leaves.
    void clearPlayers() { players_.clear(); }
    bool rename(const QByteArray& from, const QByteArray& to);
    bool move(const QByteArray& nick, int channelId);

    // Counts a "pl" request and returns its number, from 1.
    int countPlayerListRequest() { return ++playerListRequests_; }

private:
    // The 16 columns of a player row; ip, nick and loginname without quotes.
    static constexpr int kColumns = 16;
    static constexpr int kIp = 13;
    static constexpr int kNick = 14;
    static constexpr int kLoginName = 15;
    struct Player {
        QList<QByteArray> fields;
        QByteArray captured;  // the row as captured; empty once changed or when added
    };

    static QByteArray formatRow(const QList<QByteArray>& fields);
    qsizetype indexOf(const QByteArray& nick) const;

    QByteArray serverInfo_;
    QByteArray channelList_;
    QByteArray playerHeader_;
    QByteArray playerEnd_;
    QByteArray name_;
    QList<int> channelIds_;
    QList<Player> players_;
    qint64 nextPlayerId_ = 1;
    int playerListRequests_ = 0;
};

}  // namespace ts2sim
