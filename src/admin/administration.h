// The administration windows' logic, made once with the session it sends through: accounts,
// bans, maps, server information, active users and chat, and the management panel.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "admin/manage_panel.h"
#include "session/answer_handlers.h"

class ActiveUsersLogic;
class BansLogic;
class CommandRights;
class LineSender;
class MapsLogic;
class ServerInfoLogic;
class TCPUsersLogic;

class Administration : public QObject {
    Q_OBJECT
public:
    Administration(LineSender& sender, const CommandRights& rights,
                   std::function<void(const QString&)> writeConsole, ManageHost& host,
                   QObject* parent = nullptr);
    ~Administration() override;

    TCPUsersLogic& tcpUsers() { return *m_tcpUsers; }
    BansLogic& bans() { return *m_bans; }
    MapsLogic& maps() { return *m_maps; }
    ServerInfoLogic& serverInfo() { return *m_serverInfo; }
    ActiveUsersLogic& activeUsers() { return *m_activeUsers; }
    ManagePanel& managePanel() { return *m_manage; }

    // Where the session's answer rows for these lists go.
    AnswerHandlers answerHandlers();

private:
    TCPUsersLogic* m_tcpUsers;
    BansLogic* m_bans;
    MapsLogic* m_maps;
    ServerInfoLogic* m_serverInfo;
    ActiveUsersLogic* m_activeUsers;
    std::unique_ptr<ManagePanel> m_manage;
};
