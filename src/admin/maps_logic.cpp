/*
 * Holds the list of maps or campaigns and the chosen game type, and turns them into the commands
 * that load an entry. FormShow and radgrp_GametypeClick request a list, the Parse methods add its
 * rows to the model, and btn_LoadMapClick checks the choice and sends it. Game type, devmap state
 * and selected row are stored here, so they outlast a window and are put on the next one by
 * setView.
 */
#include "admin/maps_logic.h"

#include <QCoreApplication>
#include <utility>

#include "admin/admin_rows.h"
#include "admin/command_args.h"
#include "admin/list_selection.h"
#include "platform/platform.h"
#include "session/command_rights.h"
#include "session/line_sender.h"

namespace {

const char kMapListRequest[] = "ZRK-6:/!cc_maps";
const char kCampaignListRequest[] = "ZRK-7:/!listcampaigns";
void showError(const QString& text) {
    Platform::instance().messageBox(QCoreApplication::translate("MapsLogic", "ZarnikCC - Error"),
                                    text, Platform::Icon::Error);
}

}  // namespace

MapsLogic::MapsLogic(LineSender& sender, const CommandRights& rights,
                     std::function<void(const QString&)> writeConsole, QObject* parent)
    : QObject(parent),
      m_sender(sender),
      m_rights(rights),
      m_writeConsole(std::move(writeConsole)),
      m_model({tr("Maps/Campaigns")}, this) {}

// The old view must still be usable during this call, as it is asked for its selection. With row 4
// selected, setView(nullptr) stores 4, and the next view gets row 4 back if the list still has at
// least five rows.
void MapsLogic::setView(MapsView* view) {
    if (m_view) {
        // The selection stays with the list when its window goes.
        m_selectedRow = m_view->mapSelection().selectedRow();
    }
    m_view = view;
    if (m_view) {
        m_view->showGametype(m_gametype);
        m_view->showDevmap(m_devmapChecked, m_devmapEnabled);
        if (m_selectedRow >= 0 && m_selectedRow < m_model.count()) {
            m_view->mapSelection().selectRow(m_selectedRow);
        }
    }
}

// A value without a case of its own, SingleMapObjective among them, gives "!gametype 2".
QString MapsLogic::gametypeLine() const {
    switch (m_gametype) {
        case Stopwatch:
            return QStringLiteral("!gametype 3");
        case LastManStanding:
            return QStringLiteral("!gametype 5");
        case Campaign:
            return QStringLiteral("!gametype 4");
        default:
            return QStringLiteral("!gametype 2");
    }
}

void MapsLogic::FormShow() {
    if (m_sender.isConnected()) {
        m_sender.sendLine(QLatin1String(kMapListRequest));
    }
    if (m_gametype != SingleMapObjective) {
        radgrp_GametypeClick(SingleMapObjective);
    }
    // Clears the check mark only; whether the box can be used stays as it was.
    setDevmap(false, m_devmapEnabled);
}

// Maps and campaigns share one model, so crossing between them empties it and requests the other
// list. Campaign to Stopwatch therefore fetches the maps again, while Stopwatch to LastManStanding
// keeps the list and sends nothing.
void MapsLogic::radgrp_GametypeClick(int index) {
    setGametype(index);
    if (m_sender.isConnected()) {
        if (index == Campaign) {
            clearMapList();
            m_sender.sendLine(QLatin1String(kCampaignListRequest));
            setDevmap(false, false);
        } else {
            // setGametype has already overwritten m_gametype, so only PreviousGametype still knows
            // the earlier choice; that is why it is updated last.
            if (PreviousGametype == Campaign) {
                clearMapList();
                m_sender.sendLine(QLatin1String(kMapListRequest));
            }
            setDevmap(m_devmapChecked, true);
        }
    }
    PreviousGametype = index;
}

void MapsLogic::chk_DevmapClick(bool checked) {
    m_devmapChecked = checked;
}

// Sends two lines, the game type and then the load command, so each case needs the right to
// "!gametype" besides its own. With Stopwatch chosen, devmap off and an entry "abc" selected,
// "!gametype 3" goes out first and "!map abc" second. Without a valid row or a connection nothing
// happens and no message appears.
void MapsLogic::btn_LoadMapClick() {
    const QString gametype = gametypeLine();
    const int row = mapSelectedRow();
    if (row < 0 || row >= m_model.count() || !m_sender.isConnected()) {
        return;
    }
    QString command;
    QString what;
    // Tested ahead of the game type, so a checked devmap box decides the command whichever type is
    // chosen.
    if (m_devmapChecked) {
        if (!m_rights.HasCommand(QStringLiteral("!devmap")) ||
            !m_rights.HasCommand(QStringLiteral("!gametype"))) {
            showError(tr("Insufficient rights for the following commands: !devmap / !gametype"));
            return;
        }
        command = QStringLiteral("!devmap ");
        what = tr("map name");
    } else if (m_gametype == Campaign) {
        if (!m_rights.HasCommand(QStringLiteral("!campaign")) ||
            !m_rights.HasCommand(QStringLiteral("!gametype"))) {
            showError(tr("Insufficient rights for the following commands: !campaign / !gametype"));
            return;
        }
        command = QStringLiteral("!campaign cmpgn_");
        what = tr("campaign name");
    } else {
        if (!m_rights.HasCommand(QStringLiteral("!map")) ||
            !m_rights.HasCommand(QStringLiteral("!gametype"))) {
            showError(tr("Insufficient rights for the following commands: !map / !gametype"));
            return;
        }
        command = QStringLiteral("!map ");
        what = tr("map name");
    }
    // The name is the add-on's text: a space or line break in it would smuggle in more.
    const QString entry = m_model.cell(row, 0);
    // Tested before either line is sent, so a refused name does not leave the server with a
    // changed game type.
    if (!commandargs::isWord(entry)) {
        showError(commandargs::notAWordMessage(what, entry));
        return;
    }
    sendAndEcho(gametype);
    sendAndEcho(command + entry);
}

// The view's own selection counts while there is one, because clicks in the list do not update
// m_selectedRow.
int MapsLogic::mapSelectedRow() const {
    return m_view ? m_view->mapSelection().selectedRow() : m_selectedRow;
}

void MapsLogic::clearMapList() {
    m_model.clear();
    m_selectedRow = -1;
}

// Turns a row outside the list into -1: with three rows, asking for row 3 clears the selection.
// The result is stored even without a view, ready for setView.
void MapsLogic::selectMapRow(int row) {
    if (row < 0 || row >= m_model.count()) {
        row = -1;
    }
    m_selectedRow = row;
    if (m_view) {
        m_view->mapSelection().selectRow(row);
    }
}

// Returns false and leaves the list untouched when the text does not parse as a map row.
bool MapsLogic::ParseMapRow(const QString& row) {
    const std::optional<QString> name = adminrows::parseMapRow(row);
    if (!name) {
        return false;
    }
    m_model.appendRow({*name});
    return true;
}

bool MapsLogic::ParseCampaignRow(const QString& row) {
    const std::optional<QString> name = adminrows::parseCampaignRow(row);
    if (!name) {
        return false;
    }
    m_model.appendRow({*name});
    return true;
}

// Changes the stored and displayed type without sending anything; requests are left to
// radgrp_GametypeClick.
void MapsLogic::setGametype(int index) {
    m_gametype = index;
    if (m_view) {
        m_view->showGametype(index);
    }
}

void MapsLogic::setDevmap(bool checked, bool enabled) {
    m_devmapChecked = checked;
    m_devmapEnabled = enabled;
    if (m_view) {
        m_view->showDevmap(checked, enabled);
    }
}

// The console writer may be left empty, and calling an empty std::function would throw, so it is
// tested before use.
void MapsLogic::sendAndEcho(const QString& line) {
    m_sender.sendLine(line);
    // The console shows these exactly as they went out, line end included.
    if (m_writeConsole) {
        m_writeConsole(line + QStringLiteral("\r\n"));
    }
}
