// The hidden banner behind the team icons: presses are counted per team and, when the three
// counts match the teams' sizes, a text banner is shown in the console with a sound.
#pragma once

#include <QString>
#include <functional>

class TeamIconBanner {
public:
    enum class Team { Allies, Axis, Spectators };

    // `writeConsoleLine` shows the banner (the console's WriteConsoleLine).
    explicit TeamIconBanner(std::function<void(const QString&)> writeConsoleLine);

    // A press on a team's icon, with the three team counters as they read on screen. Returns
    // true when the banner was shown; the press counts are then back to 0.
    bool iconPressed(Team team, const QString& allies, const QString& axis,
                     const QString& spectators);

    // The whole banner as one text, line feeds included.
    static QString bannerText();
    static const QString kSound;

    int AlliesIconClicks = 0;
    int AxisIconClicks = 0;
    int SpecIconClicks = 0;

private:
    std::function<void(const QString&)> m_writeConsoleLine;
};
