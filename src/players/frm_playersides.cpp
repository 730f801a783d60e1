#include "players/frm_playersides.h"

#include <QIcon>

#include "ui_frm_playersides.h"

static void initIconResources() {
    Q_INIT_RESOURCE(zarnikcc);
}

namespace {

QIcon icon(const char* name) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

}  // namespace

Tfrm_PlayerSides::Tfrm_PlayerSides(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_PlayerSides>()) {
    initIconResources();
    ui->setupUi(this);

    ui->spdbtn_Lock->setIcon(icon("team_lock"));
    ui->spdbtn_Unlock->setIcon(icon("team_unlock"));
    ui->spdbtn_SwapTeams->setIcon(icon("team_swap"));
    ui->spdbtn_MapRestart->setIcon(icon("map_restart"));
    ui->spdbtn_Pause->setIcon(icon("game_pause"));
    ui->spdbtn_Unpause->setIcon(icon("game_unpause"));
    ui->spdbtn_Shuffle->setIcon(icon("team_shuffle"));
    ui->spdbtn_ShuffleNorestart->setIcon(icon("team_shuffle_norestart"));
    ui->img_ArrowRight->setIcon(icon("arrow_right"));
    ui->img_ArrowLeft->setIcon(icon("arrow_left"));

    ui->lstvw_Axis->setColumnWidth(0, 200);
    ui->lstvw_Allies->setColumnWidth(0, 200);
}

Tfrm_PlayerSides::~Tfrm_PlayerSides() = default;
