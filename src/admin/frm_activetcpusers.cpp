#include "admin/frm_activetcpusers.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextCursor>

#include "ui_frm_activetcpusers.h"

Tfrm_ActiveTCPUsers::Tfrm_ActiveTCPUsers(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_ActiveTCPUsers>()) {
    ui->setupUi(this);

    // A light chat page in any desktop theme, so the black and blue chat texts stay readable.
    QPalette chatPalette = ui->redit_Chat->palette();
    chatPalette.setColor(QPalette::Base, QColor(240, 240, 240));
    chatPalette.setColor(QPalette::Text, Qt::black);
    ui->redit_Chat->setPalette(chatPalette);
    QFont chatFont(QStringLiteral("Arial"));
    chatFont.setPixelSize(11);
    ui->redit_Chat->setFont(chatFont);

    ui->lstvw_TCPUsers->setColumnWidth(0, 60);
    ui->lstvw_TCPUsers->setColumnWidth(1, 400);
    ui->lstvw_TCPUsers->header()->setSectionsClickable(false);
    ui->lstvw_TCPUsers->header()->setSectionsMovable(false);
    ui->split_Chat->setStretchFactor(0, 1);
    ui->split_Chat->setStretchFactor(1, 0);
    ui->split_Chat->setSizes({380, 200});

    setChatEnabled(false);
}

Tfrm_ActiveTCPUsers::~Tfrm_ActiveTCPUsers() = default;

void Tfrm_ActiveTCPUsers::clearUsers() {
    ui->lstvw_TCPUsers->clear();
}

void Tfrm_ActiveTCPUsers::clearChat() {
    ui->redit_Chat->clear();
    ChatFresh = true;
}

void Tfrm_ActiveTCPUsers::setChatEnabled(bool on) {
    ui->txt_ChatSend->setEnabled(on);
    ui->spdbtn_Send->setEnabled(on);

    const QPalette standard = QApplication::palette(ui->txt_ChatSend);
    QPalette palette = ui->txt_ChatSend->palette();
    palette.setColor(QPalette::Base, on ? standard.color(QPalette::Active, QPalette::Base)
                                        : standard.color(QPalette::Disabled, QPalette::WindowText));
    ui->txt_ChatSend->setPalette(palette);
}

void Tfrm_ActiveTCPUsers::showNoChatPermission() {
    AppendChatLine(QStringLiteral("You don't have permission to chat! Command: \"/bc\""));
}

void Tfrm_ActiveTCPUsers::AppendChatLine(const QString& text) {
    QScrollBar* scroll = ui->redit_Chat->verticalScrollBar();
    const bool followEnd = scroll->value() == scroll->maximum();

    // Inserted as plain text: chat lines come from other people and are never markup.
    QTextCursor cursor(ui->redit_Chat->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    cursor.insertBlock();

    if (followEnd) {
        scroll->setValue(scroll->maximum());
    }
}

void Tfrm_ActiveTCPUsers::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        emit shown();
    }
}
