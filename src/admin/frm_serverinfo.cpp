/*
 * Shows the server's variables in one label each. The constructor pairs keys with labels by
 * position and keeps the pairs in m_labels, where showServerValue later finds the label for a key.
 * Calling attach registers the window as the view and then copies in the values the logic already
 * holds.
 */
#include "admin/frm_serverinfo.h"

#include <QLabel>
#include <QShowEvent>

#include "ui_frm_serverinfo.h"

Tfrm_Serverinfo::Tfrm_Serverinfo(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_Serverinfo>()) {
    ui->setupUi(this);

    // Maroon values; a lighter red where the theme is dark, so they stay legible.
    const bool darkTheme = palette().color(QPalette::Window).lightness() < 128;
    const QString valueStyle =
        QStringLiteral("font-weight: bold; color: %1;")
            .arg(darkTheme ? QStringLiteral("#e07a7a") : QStringLiteral("maroon"));
    const QList<QLabel*> labels = valueLabels();
    // Position alone ties a label to its key, so keys() needs at least as many entries as the
    // thirteen labels; the first key gets lbl_Servername.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QLabel* label = labels.at(i);
        // The values are the server's text, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(valueStyle);
        label->setText(ServerInfoLogic::notAvailable());
        m_labels.insert(ServerInfoLogic::keys().at(i), label);
    }
}

Tfrm_Serverinfo::~Tfrm_Serverinfo() {
    if (m_logic) {
        m_logic->setView(nullptr);
    }
}

void Tfrm_Serverinfo::attach(ServerInfoLogic& logic) {
    // Moving to another logic first takes this window off the old one.
    if (m_logic && m_logic != &logic) {
        m_logic->setView(nullptr);
    }
    m_logic = &logic;
    logic.setView(this);
    for (const QString& key : ServerInfoLogic::keys()) {
        showServerValue(key, logic.value(key));
    }
}

void Tfrm_Serverinfo::showServerValue(const QString& key, const QString& value) {
    // A key without a label yields a null pointer here and is ignored.
    if (QLabel* label = m_labels.value(key)) {
        label->setText(value);
    }
}

void Tfrm_Serverinfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // start nothing.
    if (!event->spontaneous() && m_logic) {
        m_logic->FormShow();
    }
}

QList<QLabel*> Tfrm_Serverinfo::valueLabels() const {
    // In the order of ServerInfoLogic::keys().
    return {ui->lbl_Servername,   ui->lbl_Map,        ui->lbl_Mod,        ui->lbl_Gametype,
            ui->lbl_Timelimit,    ui->lbl_Players,    ui->lbl_Maxplayers, ui->lbl_Privateslots,
            ui->lbl_Protected,    ui->lbl_Punkbuster, ui->lbl_ETVersion,  ui->lbl_Protocol,
            ui->lbl_ZarnikVersion};
}
