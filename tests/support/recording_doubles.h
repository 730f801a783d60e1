// Doubles that record what the session and the dispatcher ask of the windows.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "session/answer_handlers.h"
#include "session/session_view.h"

// Records each call as "name" or "name:argument".
class RecordingAnswerHandlers : public PlayerAnswers,
                                public WhoAnswers,
                                public UserListAnswers,
                                public BanAnswers,
                                public ServerInfoAnswers,
                                public MapAnswers {
public:
    // Calls from all six interfaces share this one list, so a test can check their order across
    // blocks.
    QStringList calls;
    // The map answers below are set by the test. selectMapRow() and clearMapList() are recorded
    // but change neither value.
    int mapSelected = -1;
    int mapRows = 0;
    // Rows equal to this are rejected by every parser.
    QString rejectRow;

    void ClearPlayers() override { calls << QStringLiteral("ClearPlayers"); }
    bool ParsePlayerRow(const QString& row) override { return record("ParsePlayerRow", row); }
    void FinishPlayerList() override { calls << QStringLiteral("FinishPlayerList"); }
    bool ParsePlayerStatsRow(const QString& row) override {
        return record("ParsePlayerStatsRow", row);
    }
    // Goes through record() like the parsers, so a line equal to rejectRow is answered with false,
    // as if no player had been removed.
    bool RemoveDisconnectedPlayer(const QString& line) override {
        return record("RemoveDisconnectedPlayer", line);
    }
    void beginWhoList() override { calls << QStringLiteral("beginWhoList"); }
    bool ParseWhoRow(const QString& row) override { return record("ParseWhoRow", row); }
    void endWhoList() override { calls << QStringLiteral("endWhoList"); }
    void clearUserList() override { calls << QStringLiteral("clearUserList"); }
    bool ParseUserRow(const QString& row) override { return record("ParseUserRow", row); }
    void userListRefused() override { calls << QStringLiteral("userListRefused"); }
    void clearBanList() override { calls << QStringLiteral("clearBanList"); }
    bool ParseBanRow(const QString& row) override { return record("ParseBanRow", row); }
    bool ParseServerInfoRow(const QString& row) override {
        return record("ParseServerInfoRow", row);
    }
    // The two map queries are not recorded, so asking them adds nothing to the calls a test
    // compares.
    int mapSelectedRow() const override { return mapSelected; }
    int mapRowCount() const override { return mapRows; }
    void clearMapList() override { calls << QStringLiteral("clearMapList"); }
    void selectMapRow(int row) override { calls << QStringLiteral("selectMapRow:%1").arg(row); }
    bool ParseMapRow(const QString& row) override { return record("ParseMapRow", row); }
    bool ParseCampaignRow(const QString& row) override { return record("ParseCampaignRow", row); }

    // Every block's rows come here.
    operator AnswerHandlers() { return {this, this, this, this, this, this}; }

private:
    // Notes the call before judging it, so a rejected row still shows up in calls. ParseWhoRow
    // with "3 bob" adds "ParseWhoRow:3 bob" and returns true unless rejectRow is "3 bob".
    bool record(const char* name, const QString& arg) {
        calls << QLatin1String(name) + QLatin1Char(':') + arg;
        return arg != rejectRow;
    }
};

// Stands in for the main window towards the session. Calls that change the view are written to
// events as short text, some also to a field holding the latest state, while the getters return
// fields the test can set beforehand.
class RecordingSessionView : public SessionView {
public:
    // Console lines alone; they also go into events with a "console:" prefix, so their place among
    // the other calls can be checked.
    QStringList console;
    QStringList events;  // every other call, in order
    QString status;
    StatusColor statusColor = StatusColor::Default;
    // Set by showReconnect() and not cleared by any call here, not even disconnectedUi(); a test
    // that needs it false again resets it.
    bool reconnectShown = false;
    bool activeUsersShown = false;
    bool tooltips = false;
    bool serverinfoTimer = false;
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("secret");

    void WriteConsoleLine(const QString& line) override {
        console << line;
        events << QStringLiteral("console:") + line;
    }
    // The event carries only the text. The colour is kept for the latest status alone, so check it
    // before the next one arrives.
    void setStatus(const QString& text, StatusColor color) override {
        status = text;
        statusColor = color;
        events << QStringLiteral("status:") + text;
    }
    void showConnectedCaptions(const QString& host, int port) override {
        events << QStringLiteral("captions:%1:%2").arg(host).arg(port);
    }
    void showIdleCaptions() override { events << QStringLiteral("idleCaptions"); }
    void connectedUi() override { events << QStringLiteral("connectedUi"); }
    void disconnectedUi() override { events << QStringLiteral("disconnectedUi"); }
    void releasePause() override { events << QStringLiteral("releasePause"); }
    void ApplyCommandRights() override { events << QStringLiteral("ApplyCommandRights"); }
    // Tooltips and the serverinfo timer keep just their last value and leave no event, so neither
    // the order nor the number of these calls can be checked.
    void setPlayerTooltips(bool on) override { tooltips = on; }
    bool activeUsersVisible() const override { return activeUsersShown; }
    void setServerinfoTimer(bool on) override { serverinfoTimer = on; }
    bool reconnectVisible() const override { return reconnectShown; }
    void showReconnect() override {
        reconnectShown = true;
        events << QStringLiteral("showReconnect");
    }
    void raiseAlert(const QString& caption) override {
        // Drops everything up to the first space, so a caption that starts with a changing word
        // such as a time compares equal on each run: "12:30 Server full" becomes "alert:Server
        // full". A caption without a space leaves just "alert:".
        events << QStringLiteral("alert:") + caption.section(' ', 1);
    }
    void reportProblem(const QString& text) override {
        events << QStringLiteral("problem:") + text;
    }
    // Read at the time of the call, so a test can change user or password between two logins.
    std::pair<QString, QString> credentials() const override { return {user, password}; }
};
