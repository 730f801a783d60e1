#include "teamspeak/frm_teamspeak.h"

#include "ui_frm_teamspeak.h"

Tfrm_Teamspeak::Tfrm_Teamspeak(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_Teamspeak>()) {
    ui->setupUi(this);

    // The window and its tree share one lavender background; dark text keeps it readable in any
    // desktop theme.
    QPalette lavender = palette();
    lavender.setColor(QPalette::Window, QColor(163, 163, 203));
    lavender.setColor(QPalette::Base, QColor(163, 163, 203));
    lavender.setColor(QPalette::Text, Qt::black);
    lavender.setColor(QPalette::WindowText, Qt::black);
    setPalette(lavender);
    setAutoFillBackground(true);
}

Tfrm_Teamspeak::~Tfrm_Teamspeak() = default;
