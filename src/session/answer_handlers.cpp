/*
 * Replaces each unset handler with one shared object that accepts rows and does nothing, so the
 * dispatcher can call through its pointers without a null check. Dispatcher passes each handler
 * set through resolved() before storing it.
 */
#include "session/answer_handlers.h"

namespace {

// Stands in for a list that no window shows: rows are taken and dropped.
class NullAnswers final : public PlayerAnswers,
                          public WhoAnswers,
                          public UserListAnswers,
                          public BanAnswers,
                          public ServerInfoAnswers,
                          public MapAnswers {
public:
    void ClearPlayers() override {}
    // True counts as accepted, so Dispatcher::rowResult does not report these rows as dropped.
    bool ParsePlayerRow(const QString&) override { return true; }
    void FinishPlayerList() override {}
    bool ParsePlayerStatsRow(const QString&) override { return true; }
    bool RemoveDisconnectedPlayer(const QString&) override { return false; }
    void beginWhoList() override {}
    bool ParseWhoRow(const QString&) override { return true; }
    void endWhoList() override {}
    void clearUserList() override {}
    bool ParseUserRow(const QString&) override { return true; }
    void userListRefused() override {}
    void clearBanList() override {}
    bool ParseBanRow(const QString&) override { return true; }
    bool ParseServerInfoRow(const QString&) override { return true; }
    // With -1 here and 0 rows below, the dispatcher's test -1 < 0 passes and it calls
    // selectMapRow(-1), which does nothing.
    int mapSelectedRow() const override { return -1; }
    int mapRowCount() const override { return 0; }
    void clearMapList() override {}
    void selectMapRow(int) override {}
    bool ParseMapRow(const QString&) override { return true; }
    bool ParseCampaignRow(const QString&) override { return true; }
};

NullAnswers g_null;

template <class T>
T* orNull(T* handler) {
    return handler ? handler : static_cast<T*>(&g_null);
}

}  // namespace

// The initialisers go by position and must keep the field order of AnswerHandlers.
AnswerHandlers AnswerHandlers::resolved() const {
    return {orNull(players), orNull(who),        orNull(users),
            orNull(bans),    orNull(serverInfo), orNull(maps)};
}
