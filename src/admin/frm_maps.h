// The maps window: the maps or campaigns of the game server and the game type to load them with.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Maps;
}
class LineSender;
class QButtonGroup;

class Tfrm_Maps : public QDialog {
    Q_OBJECT

public:
    // Positions of the game-type choice.
    enum Gametype { SingleMapObjective = 0, Stopwatch = 1, LastManStanding = 2, Campaign = 3 };

    explicit Tfrm_Maps(QWidget* parent = nullptr);
    ~Tfrm_Maps() override;

    // The session the requests go to; none means nothing is sent.
    void setSender(LineSender* sender);

    // -1 when no game type is chosen.
    int gametypeIndex() const;
    // Choosing a different game type runs the game-type handler, as the user's click does.
    void setGametypeIndex(int index);

    // The game type chosen before the current one.
    int PreviousGametype = SingleMapObjective;

public slots:
    // Asks for the map list and starts over with "Single Map Objective" and no cheats. Also run at
    // every connect, so the list is there before the window is first opened.
    void FormShow();
    // Campaigns and maps come from different requests; cheats exist only for single maps.
    void radgrp_GametypeClick(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool connected() const;
    void send(const QString& line);

    std::unique_ptr<Ui::Tfrm_Maps> ui;
    QButtonGroup* gametypes;
    LineSender* sender = nullptr;
};
