// The about box's links: the donation page with its encoded query, the mail link, and what the
// box opens when its label and button are clicked.
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include "app/about_links.h"
#include "app/frm_about.h"
#include "support/fake_platform.h"

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void donationUrl_data();
    void donationUrl();
    void donationUrlQuery();
    void mailtoLink_data();
    void mailtoLink();
    void configuredAddresses();
    void aboutBox();
    void aboutBoxOpensLinks();
};

void TestAbout::donationUrl_data() {
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("businessField");

    QTest::newRow("plain") << "donate@example.org"
                           << "business=donate%40example.org";
    // Left as they are, "+" would read as a space and "&" would start another key.
    QTest::newRow("plus") << "a+b@example.org"
                          << "business=a%2Bb%40example.org";
    QTest::newRow("ampersand") << "a&b@example.org"
                               << "business=a%26b%40example.org";
    QTest::newRow("blanks around") << "  donate@example.org "
                                   << "business=donate%40example.org";
}

void TestAbout::donationUrl() {
    QFETCH(QString, recipient);
    QFETCH(QString, businessField);

    const QString url = AboutLinks::donationUrl(recipient);
    QCOMPARE(url,
             QStringLiteral("https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&") + businessField +
                 QStringLiteral("&item_name=Donation%20for%20%22Zarnik%20Control%20Center%22%20"
                                "software&no_shipping=1&no_note=1&tax=0&currency_code=EUR"
                                "&bn=PP-DonationsBF&charset=UTF-8"));
    QVERIFY(QUrl(url, QUrl::StrictMode).isValid());
    QCOMPARE(QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("business"), QUrl::FullyDecoded),
             recipient.trimmed());
}

void TestAbout::donationUrlQuery() {
    const QUrl url(AboutLinks::donationUrl(QStringLiteral("donate@example.org")));
    const QUrlQuery query(url);
    const QList<std::pair<QString, QString>> expected{
        {"cmd", "_xclick"},
        {"business", "donate@example.org"},
        {"item_name", "Donation for \"Zarnik Control Center\" software"},
        {"no_shipping", "1"},
        {"no_note", "1"},
        {"tax", "0"},
        {"currency_code", "EUR"},
        {"bn", "PP-DonationsBF"},
        {"charset", "UTF-8"},
    };
    QCOMPARE(query.queryItems(QUrl::FullyDecoded), expected);
    QCOMPARE(url.scheme(), QStringLiteral("https"));

    QVERIFY(AboutLinks::donationUrl(QString()).isEmpty());
    QVERIFY(AboutLinks::donationUrl(QStringLiteral("   ")).isEmpty());
}

void TestAbout::mailtoLink_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");

    QTest::newRow("plain") << "author@example.org"
                           << "mailto:author@example.org";
    QTest::newRow("tagged") << "author+cc@example.org"
                            << "mailto:author+cc@example.org";
    // Would otherwise start the mail's header fields.
    QTest::newRow("question mark") << "odd?name@example.org"
                                   << "mailto:odd%3Fname@example.org";
    QTest::newRow("blanks around") << " author@example.org  "
                                   << "mailto:author@example.org";
    QTest::newRow("blank") << "  "
                           << "";
}

void TestAbout::mailtoLink() {
    QFETCH(QString, address);
    QFETCH(QString, link);

    QCOMPARE(AboutLinks::mailtoLink(address), link);
}

void TestAbout::configuredAddresses() {
    QVERIFY(AboutLinks::authorMail().contains(QLatin1Char('@')));
    QCOMPARE(AboutLinks::mailtoLink(), AboutLinks::mailtoLink(AboutLinks::authorMail()));
    QCOMPARE(QUrlQuery(QUrl(AboutLinks::donationUrl()))
                 .queryItemValue(QStringLiteral("business"), QUrl::FullyDecoded),
             AboutLinks::donationRecipient());
    const QUrl bugs(AboutLinks::bugReportUrl(), QUrl::StrictMode);
    QVERIFY(bugs.isValid());
    QVERIFY(bugs.scheme().startsWith(QLatin1String("http")));
}

void TestAbout::aboutBox() {
    FakePlatform platform;
    Tfrm_About about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Zarnik CC - About"));

    auto* version = about.findChild<QLabel*>(QStringLiteral("Panel1"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("v0.75"));
    version->ensurePolished();
    QVERIFY(version->font().bold());

    auto* logo = about.findChild<QLabel*>(QStringLiteral("img_CCLogo"));
    QVERIFY(logo);
    QVERIFY(!logo->pixmap().isNull());
    QVERIFY(about.findChild<QWidget*>(QStringLiteral("mem_Disclaimer")));

    // Fixed size with a close box only.
    about.show();
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    QVERIFY(platform.opened.isEmpty());
}

void TestAbout::aboutBoxOpensLinks() {
    FakePlatform platform;
    Tfrm_About about;
    about.show();

    auto* mail = about.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(mail);
    QCOMPARE(mail->text(), AboutLinks::authorMail());
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(platform.opened, QStringList{AboutLinks::mailtoLink()});

    auto* donate = about.findChild<QToolButton*>(QStringLiteral("img_PaypalDonate"));
    QVERIFY(donate);
    QTest::mouseClick(donate, Qt::LeftButton);
    QCOMPARE(platform.opened, QStringList({AboutLinks::mailtoLink(), AboutLinks::donationUrl()}));

    // A click with another button opens nothing.
    QTest::mouseClick(mail, Qt::RightButton);
    QCOMPARE(platform.opened.size(), 2);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
