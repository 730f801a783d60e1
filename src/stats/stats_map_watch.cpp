/*
 * Reads the map name from ServerInfoLogic and sends a request when it is missing or may be
 * outdated. map() and lineReceived() share m_asked and m_sinceAsked, which ask() sets and
 * connectionEnded() resets by clearing the flag. No reply is handled here: a later map() call
 * reads whatever m_info then holds.
 */
#include "stats/stats_map_watch.h"

#include "admin/serverinfo_logic.h"
#include "console/classify.h"
#include "session/command_rights.h"
#include "session/line_sender.h"

namespace {

const QString kMapKey = QStringLiteral("mapname");
const QString kRequest = QStringLiteral("ZRK-5:/serverinfo");
constexpr qint64 kAskAgainMs = 60000;

}  // namespace

StatsMapWatch::StatsMapWatch(ServerInfoLogic& info, LineSender& sender, const CommandRights& rights,
                             QObject* parent)
    : QObject(parent), m_info(info), m_sender(sender), m_rights(rights) {}

QString StatsMapWatch::map() {
    const QString value = m_info.value(kMapKey);
    if (value != ServerInfoLogic::notAvailable()) {
        return value;
    }
    if (!m_asked) {
        ask();
    }
    return {};
}

void StatsMapWatch::lineReceived(const QString& line) {
    // The timer starts only in ask(), so m_asked is tested before the timer is read.
    if (tellsOfMapChange(line) && (!m_asked || m_sinceAsked.hasExpired(kAskAgainMs))) {
        ask();
    }
}

void StatsMapWatch::connectionEnded() {
    m_asked = false;
}

bool StatsMapWatch::tellsOfMapChange(const QString& line) {
    return FindConsoleKind(line) == ConsoleKind::ETPro &&
           line.contains(QLatin1String("map:"), Qt::CaseInsensitive);
}

void StatsMapWatch::ask() {
    // Without the right the request would only bring a refusal; the map stays unknown.
    if (!m_sender.isConnected() || !m_rights.HasCommand(QStringLiteral("/serverinfo"))) {
        return;
    }
    // Set only once the request goes out: a call refused above leaves the flag as it was, so a
    // first request is tried again.
    m_asked = true;
    m_sinceAsked.start();
    m_sender.sendLine(kRequest);
}
