/*
 * Runs the task picked on the management list once the connection and the user's rights have been
 * checked. A failed check shows its message and ends the task. Three of the items bring the
 * console page forward and open their window through ManageHost, while the shutdown asks for
 * confirmation, echoes its command to the console and sends it.
 */
#include "admin/manage_panel.h"

#include "platform/platform.h"
#include "session/command_rights.h"
#include "session/line_sender.h"

namespace {

QString missingCommand(const char* name) {
    return ManagePanel::tr("Insufficient rights for the following command: %1")
        .arg(QLatin1String(name));
}

}  // namespace

ManagePanel::ManagePanel(LineSender& sender, const CommandRights& rights,
                         std::function<void(const QString&)> writeConsole, ManageHost& host)
    : m_sender(sender), m_rights(rights), m_writeConsole(std::move(writeConsole)), m_host(host) {}

// Hands ok back unchanged, so a test and its error message fit into one condition.
bool ManagePanel::check(bool ok, const QString& error) const {
    if (!ok) {
        Platform::instance().messageBox(tr("Zarnik CC - Error"), error, Platform::Icon::Error);
    }
    return ok;
}

void ManagePanel::lstvw_ManageDblClick(int index) {
    // Drops -1, meaning no selection, without a message. With the range limited here, the default
    // branch of the switch is reached for Shutdown alone.
    if (index < TCPUsers || index > Shutdown) {
        return;
    }
    if (!check(m_sender.isConnected(), tr("No connection established!"))) {
        return;
    }
    const auto has = [this](const char* name) { return m_rights.HasCommand(QLatin1String(name)); };
    switch (index) {
        case TCPUsers:
            // The add-on's list command is "/userlist"; the message names it as users know it.
            if (check(has("/userlist"), missingCommand("!userlist"))) {
                m_host.showConsolePage();
                m_host.openTCPUsers();
            }
            return;
        case Bans:
            if (check(has("/banlist"), missingCommand("!banlist"))) {
                m_host.showConsolePage();
                m_host.openBans();
            }
            return;
        case Maps:
            if (check(m_rights.HasRight(QStringLiteral("silentcommands")),
                      tr("You need \"right:silentcommands\" to use map management!")) &&
                check(has("!cc_maps"), missingCommand("!cc_maps"))) {
                m_host.showConsolePage();
                m_host.openMaps();
            }
            return;
        default:
            break;
    }
    // The right is tested before the question, so nobody confirms a shutdown that is then refused.
    if (!check(has("!rcon"), missingCommand("!rcon"))) {
        return;
    }
    if (!Platform::instance().askYesNo(tr("Zarnik CC"), tr("Really shut down gameserver?"))) {
        return;
    }
    // The connection may have gone while the question was open: echo nothing that is not sent.
    if (!check(m_sender.isConnected(), tr("No connection established!"))) {
        return;
    }
    m_host.showConsolePage();
    const QString line = QStringLiteral("!rcon quit");
    // The line end is for the console text only; the sender gets the bare line.
    m_writeConsole(line + QStringLiteral("\r\n"));
    m_sender.sendLine(line);
}
