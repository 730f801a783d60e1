/*
 * Keeps running press counts between calls and compares them with the numbers on screen after each
 * press. Only an exact match of all three writes the text through the callback, plays the sound
 * and starts the counts again.
 */
#include "players/team_icon_banner.h"

#include <QStringList>
#include <optional>
#include <utility>

#include "platform/platform.h"

namespace {

// A counter that does not read as a whole number (never the case for the counters we fill)
// simply shows nothing.
std::optional<int> shownCount(const QString& text) {
    // toInt gives 0 for unreadable text as well, so the flag is what tells an empty label from a
    // real count of 0.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

const QString TeamIconBanner::kSound = QStringLiteral("Sound/notify.wav");

// The function must not be empty: it is called unchecked on a match, and an empty std::function
// throws.
TeamIconBanner::TeamIconBanner(std::function<void(const QString&)> writeConsoleLine)
    : m_writeConsoleLine(std::move(writeConsoleLine)) {}

bool TeamIconBanner::iconPressed(Team team, const QString& allies, const QString& axis,
                                 const QString& spectators) {
    // The press counts before the labels are read, so it is kept even when one of them is
    // unreadable. It also means that 0, 0, 0 on screen can never match.
    switch (team) {
        case Team::Allies:
            ++AlliesIconClicks;
            break;
        case Team::Axis:
            ++AxisIconClicks;
            break;
        case Team::Spectators:
            ++SpecIconClicks;
            break;
    }
    const std::optional<int> alliesCount = shownCount(allies);
    const std::optional<int> axisCount = shownCount(axis);
    const std::optional<int> specCount = shownCount(spectators);
    if (!alliesCount || !axisCount || !specCount) {
        return false;
    }
    // With 2, 1 and 0 on screen, two Allies presses and one Axis press match in any order. A third
    // Allies press overshoots, and as nothing is cleared here, it matches again only once the
    // Allies label reads 3.
    if (AlliesIconClicks != *alliesCount || AxisIconClicks != *axisCount ||
        SpecIconClicks != *specCount) {
        return false;
    }
    m_writeConsoleLine(bannerText());
    Platform::instance().playSound(kSound, false, Platform::SoundChannel::Notification);
    AlliesIconClicks = 0;
    AxisIconClicks = 0;
    SpecIconClicks = 0;
    return true;
}

QString TeamIconBanner::bannerText() {
    const QString dashes = QLatin1Char('<') + QString(77, QLatin1Char('-')) + QLatin1Char('>');
    const QStringList lines = {
        dashes,
        QStringLiteral("You have just found an "),
        QStringLiteral("   ######  ####   ##### ###### ###### #####     ######  #####  #####"),
        QStringLiteral("   ##     ##  ## ##       ##   ##     ##  ##    ##     ##     ##"),
        QStringLiteral("   #####  ##  ##  ####    ##   #####  ##  ##    #####  ##     ##"),
        QStringLiteral("   ##     ######     ##   ##   ##     #####     ##     ## ### ## ###"),
        QStringLiteral("   ##     ##  ##     ##   ##   ##     ## ##     ##     ##  ## ##  ##"),
        QStringLiteral("   ###### ##  ## #####    ##   ###### ##  ##    ######  #####  #####"),
        QStringLiteral("Counting players by hand now? The server is in good hands - back to work!"),
        dashes,
    };
    // join puts feeds only between the ten lines, which makes 9, and the two at each end bring the
    // text to 13.
    return QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
}
