// The "Management" page's four tasks: checks of connection and rights before a task's window
// opens, and the server shutdown.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class CommandRights;
class LineSender;

// What the panel asks of the main window.
class ManageHost {
public:
    virtual ~ManageHost() = default;
    virtual void showConsolePage() = 0;
    virtual void openTCPUsers() = 0;
    virtual void openBans() = 0;
    virtual void openMaps() = 0;
};

class ManagePanel {
    Q_DECLARE_TR_FUNCTIONS(ManagePanel)

public:
    enum Item { TCPUsers = 0, Bans = 1, Maps = 2, Shutdown = 3 };

    ManagePanel(LineSender& sender, const CommandRights& rights,
                std::function<void(const QString&)> writeConsole, ManageHost& host);

    // A double click (or Enter) on the item at this index; -1 when none is selected.
    void lstvw_ManageDblClick(int index);

private:
    bool check(bool ok, const QString& error) const;

    LineSender& m_sender;
    const CommandRights& m_rights;
    std::function<void(const QString&)> m_writeConsole;
    ManageHost& m_host;
};
