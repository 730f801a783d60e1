/*
 * Shows the about box and turns clicks on the mail label and the donation button into requests to
 * open a link. Until attach() hands over a Settings object the addresses are the AboutLinks
 * constants; from then on they come from the settings. The label is no button, so its clicks
 * arrive through an event filter, while the donation button uses its own signal. Both ways end in
 * openLink().
 */
#include "app/frm_about.h"

#include <QIcon>
#include <QMouseEvent>

#include "app/about_links.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "ui_frm_about.h"

// Q_INIT_RESOURCE must not be used inside a namespace, so the call has a global function of its
// own.
static void initIconResources() {
    Q_INIT_RESOURCE(zarnikcc);
}

namespace {

// The box is white whatever the desktop theme, so its texts are set dark to stay readable.
void paintWhite(QWidget* widget) {
    // Starting from the widget's own palette keeps the roles not set here, such as the highlight
    // colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::ButtonText, QColor(0x20, 0x20, 0x20));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void openLink(const QUrl& link) {
    // A blank address opens nothing; a refused request (no browser, no mail program) is not
    // reported.
    if (link.isValid() && !link.isEmpty()) {
        Platform::instance().openUrl(link);
    }
}

}  // namespace

Tfrm_About::Tfrm_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Tfrm_About>()) {
    initIconResources();
    ui->setupUi(this);
    paintWhite(this);

    ui->img_CCLogo->setPixmap(QIcon(QStringLiteral(":/icons/zarnikcc.svg")).pixmap(72, 72));
    ui->Panel1->setText(QLatin1Char('v') + AboutLinks::programVersion());
    ui->img_PaypalDonate->setIcon(QIcon(QStringLiteral(":/icons/donate.svg")));
    // The address can come from the settings, so it is shown literally; with format detection,
    // text that looks like markup would be rendered.
    ui->Label1->setTextFormat(Qt::PlainText);
    ui->Label1->installEventFilter(this);
    showAddress();

    connect(ui->img_PaypalDonate, &QToolButton::clicked, this, &Tfrm_About::img_PaypalDonateClick);
}

Tfrm_About::~Tfrm_About() = default;

void Tfrm_About::attach(const Settings& settings) {
    m_settings = &settings;
    showAddress();
}

QString Tfrm_About::authorMail() const {
    return m_settings ? m_settings->AuthorMail : QString::fromLatin1(AboutLinks::kAuthorMail);
}

void Tfrm_About::showAddress() {
    ui->Label1->setText(authorMail().trimmed());
}

void Tfrm_About::showEvent(QShowEvent* event) {
    // The address may have changed with a settings load since the last showing.
    showAddress();
    QDialog::showEvent(event);
}

void Tfrm_About::Label1Click() {
    openLink(AboutLinks::mailtoLink(authorMail()));
}

void Tfrm_About::img_PaypalDonateClick() {
    openLink(AboutLinks::donationUrl(m_settings
                                         ? m_settings->DonationRecipient
                                         : QString::fromLatin1(AboutLinks::kDonationRecipient)));
}

// The click counts on release, and only with the left button inside the label, so dragging off
// before letting go cancels it. Returning true ends the handling of that release.
bool Tfrm_About::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui->Label1->rect().contains(mouse->position().toPoint())) {
            Label1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
