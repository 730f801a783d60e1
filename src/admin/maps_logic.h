// The maps window's logic: the map or campaign list, the game type and cheats choice, and the
// load commands, kept usable without the window (the list is asked for at every connect).
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "admin/row_model.h"
#include "session/answer_handlers.h"

class CommandRights;
class LineSender;
class ListSelection;

// What the logic needs of the window. The logic holds the state; the view only shows it and
// reports the user's changes through the handlers.
class MapsView {
public:
    virtual ~MapsView() = default;
    // Shows the game type as chosen, without reporting it back as a user's click.
    virtual void showGametype(int index) = 0;
    virtual void showDevmap(bool checked, bool enabled) = 0;
    virtual ListSelection& mapSelection() = 0;
};

class MapsLogic : public QObject, public MapAnswers {
    Q_OBJECT
public:
    // Positions of the game-type choice.
    enum Gametype { SingleMapObjective = 0, Stopwatch = 1, LastManStanding = 2, Campaign = 3 };

    MapsLogic(LineSender& sender, const CommandRights& rights,
              std::function<void(const QString&)> writeConsole, QObject* parent = nullptr);

    // One column of map or campaign names.
    RowModel& model() { return m_model; }
    // The window showing this logic; none while there is none. The view is brought up to date.
    void setView(MapsView* view);

    int gametypeIndex() const { return m_gametype; }
    bool devmapChecked() const { return m_devmapChecked; }
    bool devmapEnabled() const { return m_devmapEnabled; }
    // The "!gametype" line of the chosen type.
    QString gametypeLine() const;

    // The game type chosen before the current one.
    int PreviousGametype = SingleMapObjective;

    // Asks for the map list and starts over with "Single Map Objective" and no cheats. Also run
    // at every connect with the window hidden, so the list is there before it is first opened.
    void FormShow();
    // The user chose a game type: campaigns and maps come from different requests, and cheats
    // exist only for single maps.
    void radgrp_GametypeClick(int index);
    void chk_DevmapClick(bool checked);
    // Sends the game type, then the map or campaign with it; echoed in the console as sent.
    void btn_LoadMapClick();

    int mapSelectedRow() const override;
    int mapRowCount() const override { return m_model.count(); }
    void clearMapList() override;
    void selectMapRow(int row) override;
    bool ParseMapRow(const QString& row) override;
    bool ParseCampaignRow(const QString& row) override;

private:
    void setGametype(int index);
    void setDevmap(bool checked, bool enabled);
    void sendAndEcho(const QString& line);

    LineSender& m_sender;
    const CommandRights& m_rights;
    std::function<void(const QString&)> m_writeConsole;
    RowModel m_model;
    MapsView* m_view = nullptr;
    int m_gametype = SingleMapObjective;
    bool m_devmapChecked = false;
    bool m_devmapEnabled = true;
    // The selection while no window holds it.
    int m_selectedRow = -1;
};
