#include "alerts/frm_notification.h"

#include <QHideEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTreeWidgetItem>

#include "platform/platform.h"
#include "settings/frm_options.h"
#include "ui_frm_notification.h"

static void initIconResources() {
    Q_INIT_RESOURCE(zarnikcc);
}

namespace {

// Same picture as the "Notifications" page of the options dialog.
constexpr int kNotificationPicture = 5;

QTreeWidgetItem* makeEntry(const QString& text, int imageIndex) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, Tfrm_Options::optionsIcon(imageIndex));
    item->setToolTip(0, text);
    return item;
}

}  // namespace

Tfrm_Notification::Tfrm_Notification(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_Notification>()) {
    initIconResources();
    ui->setupUi(this);

    // A white window whatever the desktop theme, with dark texts to match.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    white.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    setPalette(white);
    setAutoFillBackground(true);

    ui->img_Notification->setPixmap(Tfrm_Options::optionsIcon(kNotificationPicture).pixmap(40, 40));
    ui->img_ProgramIcon->setPixmap(QIcon(QStringLiteral(":/icons/zarnikcc.svg")).pixmap(32, 32));
    ui->lstvw_Notifications->setColumnWidth(0, 260);
    ui->lbl_StopSound->installEventFilter(this);

    connect(ui->btn_OK, &QPushButton::clicked, this, &QDialog::accept);
}

Tfrm_Notification::~Tfrm_Notification() = default;

void Tfrm_Notification::insertEvent(const QString& text, int imageIndex) {
    ui->lstvw_Notifications->insertTopLevelItem(0, makeEntry(text, imageIndex));
}

void Tfrm_Notification::appendEvent(const QString& text, int imageIndex) {
    ui->lstvw_Notifications->addTopLevelItem(makeEntry(text, imageIndex));
}

void Tfrm_Notification::showAndRaise() {
    show();
    raise();
    activateWindow();
}

void Tfrm_Notification::lbl_StopSoundClick() {
    Platform::instance().stopSound();
}

void Tfrm_Notification::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        ui->btn_OK->setFocus();
        emit shown();
    }
}

void Tfrm_Notification::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        Platform::instance().stopSound();
        ui->lstvw_Notifications->clear();
    }
}

bool Tfrm_Notification::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lbl_StopSound && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui->lbl_StopSound->rect().contains(mouse->position().toPoint())) {
            lbl_StopSoundClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
