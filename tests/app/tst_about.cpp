// The about box's links: the donation page with its encoded query, the mail link, the bug page,
// the addresses as settings, and what the box opens when its label and button are clicked.
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include "app/about_links.h"
#include "app/frm_about.h"
#include "settings/password_vault.h"
#include "settings/settings.h"
#include "settings/settings_io.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace {

// The part of the donation address that does not depend on the recipient. It begins with "&"
// because it follows the business field, and its order counts, as the whole address is compared as
// text.
const QString kItemAndRest = QStringLiteral(
    "&item_name=Donation%20for%20%22Zarnik%20Control%20Center%22%20software&no_shipping=1"
    "&no_note=1&tax=0&currency_code=EUR&bn=PP-DonationsBF&charset=UTF-8");

// Addresses are compared fully encoded; the default form of toString() shows some escapes decoded
// and would hide the difference the tests are about.
QString encoded(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void donationUrl_data();
    void donationUrl();
    void donationUrlQuery();
    void mailtoLink_data();
    void mailtoLink();
    void bugReportUrl_data();
    void bugReportUrl();
    void configuredAddresses();
    void addressesFromTheFile_data();
    void addressesFromTheFile();
    void aboutBox();
    void aboutBoxOpensLinks();
};

// Each row gives the recipient as configured and the business field as it must stand in the
// address.
void TestAbout::donationUrl_data() {
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("businessField");

    QTest::newRow("plain") << "donate@example.org"
                           << "business=donate@example.org";
    // Left as they are, "+" would read as a space and "&" would start another key.
    QTest::newRow("plus") << "a+b@example.org"
                          << "business=a%2Bb@example.org";
    QTest::newRow("ampersand") << "a&b@example.org"
                               << "business=a%26b@example.org";
    // An open "#" would start the fragment and cut off the rest of the address, with the item, the
    // currency and the other fields.
    QTest::newRow("equals and hash") << "a=b#c@example.org"
                                     << "business=a%3Db%23c@example.org";
    // A percent sign is the address's own, not the start of an escape.
    QTest::newRow("percent") << "100%ab@example.org"
                             << "business=100%25ab@example.org";
    // Blanks around the address are taken off rather than encoded as "%20".
    QTest::newRow("blanks around") << "  donate@example.org "
                                   << "business=donate@example.org";
}

void TestAbout::donationUrl() {
    QFETCH(QString, recipient);
    QFETCH(QString, businessField);

    const QUrl url = AboutLinks::donationUrl(recipient);
    QCOMPARE(encoded(url), QStringLiteral("https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&") +
                               businessField + kItemAndRest);
    // Reading the text back in strict mode rejects characters that should have been escaped, which
    // the tolerant default would quietly repair.
    QVERIFY(QUrl(encoded(url), QUrl::StrictMode).isValid());
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("business"), QUrl::FullyDecoded),
             recipient.trimmed());
}

void TestAbout::donationUrlQuery() {
    const QUrl url = AboutLinks::donationUrl(QStringLiteral("donate@example.org"));
    const QUrlQuery query(url);
    // The decoded counterpart of the texts above: "%20" and "%22" are blanks and quotes again, and
    // the order of the fields is part of the comparison.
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

    // Without a recipient there is no page to open: an empty address comes back, not one with an
    // empty business field.
    QVERIFY(AboutLinks::donationUrl(QString()).isEmpty());
    QVERIFY(AboutLinks::donationUrl(QStringLiteral("   ")).isEmpty());
}

void TestAbout::mailtoLink_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");

    QTest::newRow("plain") << "author@example.org"
                           << "mailto:author@example.org";
    // The "+" stays here, while the donation address needs "%2B": a mail address stands in the
    // link's path, where a plus sign is not read as a blank.
    QTest::newRow("tagged") << "author+cc@example.org"
                            << "mailto:author+cc@example.org";
    // Would otherwise start the mail's header fields, or a fragment.
    QTest::newRow("question mark") << "odd?name@example.org"
                                   << "mailto:odd%3Fname@example.org";
    // With the "?" escaped, the "cc" remains part of the address text and does not become a header
    // field. The "=" can stay, as it has no special meaning in a path.
    QTest::newRow("header smuggled") << "a@example.org?cc=b@example.org"
                                     << "mailto:a@example.org%3Fcc=b@example.org";
    QTest::newRow("hash") << "x#y@example.org"
                          << "mailto:x%23y@example.org";
    // A blank inside belongs to the address and is encoded; the next row shows that outer ones are
    // removed.
    QTest::newRow("blank inside") << "a b@example.org"
                                  << "mailto:a%20b@example.org";
    QTest::newRow("blanks around") << " author@example.org  "
                                   << "mailto:author@example.org";
    QTest::newRow("blank") << "  "
                           << "";
}

void TestAbout::mailtoLink() {
    QFETCH(QString, address);
    QFETCH(QString, link);

    const QUrl url = AboutLinks::mailtoLink(address);
    QCOMPARE(encoded(url), link);
    // The blank row yields an empty address, which has neither scheme nor path to check.
    if (!link.isEmpty()) {
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(QUrl::FullyDecoded), address.trimmed());
        // An empty query means that nothing in the address was taken for mail header fields.
        QVERIFY(url.query().isEmpty());
    }
}

// An empty page means the address was refused.
void TestAbout::bugReportUrl_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("page");

    // A web address passes unchanged, its query included.
    QTest::newRow("https") << "https://bugs.example.org/new?project=zcc"
                           << "https://bugs.example.org/new?project=zcc";
    QTest::newRow("http, blanks around") << "  http://example.org/bugs "
                                         << "http://example.org/bugs";
    // Only a web page: the menu item never starts something else.
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    // A bare path has no scheme; it is refused and not completed to a file address.
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "";
    // The right scheme is not enough, the address must name a host as well.
    QTest::newRow("no host") << "https://"
                             << "";
    QTest::newRow("blank") << ""
                           << "";
}

void TestAbout::bugReportUrl() {
    QFETCH(QString, address);
    QFETCH(QString, page);
    QCOMPARE(encoded(AboutLinks::bugReportUrl(address)), page);
}

// Freshly made settings hold the built-in addresses. The checks after that make sure these
// constants pass the link functions' own rules.
void TestAbout::configuredAddresses() {
    const Settings s;
    QCOMPARE(s.BugReportUrl, QString::fromLatin1(AboutLinks::kBugReportUrl));
    QCOMPARE(s.AuthorMail, QString::fromLatin1(AboutLinks::kAuthorMail));
    QCOMPARE(s.DonationRecipient, QString::fromLatin1(AboutLinks::kDonationRecipient));

    QVERIFY(s.AuthorMail.contains(QLatin1Char('@')));
    QVERIFY(!AboutLinks::mailtoLink(s.AuthorMail).isEmpty());
    // The recipient comes back exactly as configured, so the constant has no blanks around it that
    // would be trimmed off.
    QCOMPARE(QUrlQuery(AboutLinks::donationUrl(s.DonationRecipient))
                 .queryItemValue(QStringLiteral("business"), QUrl::FullyDecoded),
             s.DonationRecipient);
    const QUrl bugs = AboutLinks::bugReportUrl(s.BugReportUrl);
    QVERIFY(bugs.isValid());
    // The comparison of the beginning lets both "http" and "https" pass.
    QVERIFY(bugs.scheme().startsWith(QLatin1String("http")));
}

void TestAbout::addressesFromTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("addresses");  // bug page, mail, donation recipient

    const QStringList defaults = {QString::fromLatin1(AboutLinks::kBugReportUrl),
                                  QString::fromLatin1(AboutLinks::kAuthorMail),
                                  QString::fromLatin1(AboutLinks::kDonationRecipient)};
    // The section is written "[links]" here and "[Links]" in the rows below; both spellings must
    // be found.
    QTest::newRow("all three") << QByteArray(
                                      "[links]\r\nBugReportUrl=https://b.example/x\r\n"
                                      "AuthorMail=me@example.net\r\nDonationRecipient=pay@"
                                      "example.net\r\n")
                               << QStringList{"https://b.example/x", "me@example.net",
                                              "pay@example.net"};
    QTest::newRow("no section") << QByteArray("[General]\r\nAutoConnect=0\r\n") << defaults;
    // One value is empty, one consists of blanks and the third key is missing: in all three cases
    // the built-in address stays.
    QTest::newRow("blank values keep ours")
        << QByteArray("[Links]\r\nBugReportUrl=\r\nAuthorMail=  \r\n") << defaults;
    // The quotes around the value are not part of the address, and the two keys not given keep
    // their defaults.
    QTest::newRow("one of them") << QByteArray("[Links]\r\nAuthorMail=\"me@example.net\"\r\n")
                                 << QStringList{defaults[0], "me@example.net", defaults[2]};
}

void TestAbout::addressesFromTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, addresses);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZarnikCC.ini"));
    QVERIFY(writeAll(ini, file));
    // The key file's path lies in the temporary folder too, so the test stays away from the user's
    // own files.
    PasswordVault vault(dir.filePath(QStringLiteral("key")));
    Settings s;
    ServerList servers;
    AppList apps;
    // Missing or blank addresses are normal and must not produce a warning.
    QVERIFY(loadSettings(ini, s, servers, apps, vault).warnings.isEmpty());
    QCOMPARE((QStringList{s.BugReportUrl, s.AuthorMail, s.DonationRecipient}), addresses);

    // The options save writes none of them: what the file says stays as it was.
    s.AuthorMail = QStringLiteral("changed@example.net");
    // The address was changed in memory first, so a save that did write it would leave the changed
    // text in the file.
    QVERIFY(saveOptions(ini, s, apps).ok);
    const QByteArray saved = readAll(ini);
    QVERIFY(!saved.contains("changed@example.net"));
    // The key may be in the saved file just if it was there before: the save neither adds it to
    // the file without the section nor drops it from the others.
    QCOMPARE(saved.contains("AuthorMail"), file.contains("AuthorMail"));
}

void TestAbout::aboutBox() {
    FakePlatform platform;
    Tfrm_About about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Zarnik CC - About"));

    auto* version = about.findChild<QLabel*>(QStringLiteral("Panel1"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("v0.75"));
    // The literal above pins the version, this line ties the label to programVersion(). A new
    // version number needs the literal changed as well.
    QCOMPARE(version->text(), QLatin1Char('v') + AboutLinks::programVersion());
    // The box has not been shown yet, and a widget gets its final style, font included, when it is
    // polished; asking earlier could give the plain font.
    version->ensurePolished();
    QVERIFY(version->font().bold());

    auto* logo = about.findChild<QLabel*>(QStringLiteral("img_CCLogo"));
    QVERIFY(logo);
    QVERIFY(!logo->pixmap().isNull());
    QVERIFY(about.findChild<QWidget*>(QStringLiteral("mem_Disclaimer")));

    // Fixed size with a close box only.
    about.show();
    // Equal minimum and maximum sizes are what keeps the user from resizing the box.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    // Showing the box and closing it with Escape opens no link.
    QVERIFY(platform.opened.isEmpty());

    // Before it is given the settings, the box shows and uses our addresses.
    auto* mail = about.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(mail->text(), QString::fromLatin1(AboutLinks::kAuthorMail));
    // The handlers are called directly, since the box is hidden again by now; aboutBoxOpensLinks()
    // goes through real clicks.
    about.Label1Click();
    about.img_PaypalDonateClick();
    QCOMPARE(
        platform.opened,
        (QStringList{AboutLinks::mailtoLink(QString::fromLatin1(AboutLinks::kAuthorMail))
                         .toString(QUrl::FullyEncoded),
                     AboutLinks::donationUrl(QString::fromLatin1(AboutLinks::kDonationRecipient))
                         .toString(QUrl::FullyEncoded)}));
}

void TestAbout::aboutBoxOpensLinks() {
    FakePlatform platform;
    Settings settings;
    // Both addresses contain a character the two link types treat differently from plain text, so
    // the clicks also show that the box uses the encoding functions.
    settings.AuthorMail = QStringLiteral("author+zcc@example.net");
    settings.DonationRecipient = QStringLiteral("pay&co@example.net");
    Tfrm_About about;
    // The box goes on reading these settings after this call: the changes made to them further
    // down take effect without a second attach().
    about.attach(settings);
    about.show();

    auto* mail = about.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(mail);
    QCOMPARE(mail->text(), QStringLiteral("author+zcc@example.net"));
    // The address comes from the settings file and is shown as plain text, so that characters in
    // it are not taken for markup.
    QCOMPARE(mail->textFormat(), Qt::PlainText);
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(platform.opened, QStringList{"mailto:author+zcc@example.net"});

    auto* donate = about.findChild<QToolButton*>(QStringLiteral("img_PaypalDonate"));
    QVERIFY(donate);
    QTest::mouseClick(donate, Qt::LeftButton);
    QCOMPARE(platform.opened.size(), 2);
    QCOMPARE(platform.opened[1], QStringLiteral("https://www.paypal.com/cgi-bin/webscr?cmd=_xclick"
                                                "&business=pay%26co@example.net") +
                                     kItemAndRest);

    // A click with another button opens nothing.
    QTest::mouseClick(mail, Qt::RightButton);
    // Still the two from before, the mail and the donation page.
    QCOMPARE(platform.opened.size(), 2);

    // A settings load in between: the next showing has the new address, and uses it.
    about.close();
    settings.AuthorMail = QStringLiteral("new@example.net");
    // The label takes the address over when the box is shown, so the box is closed before the
    // change and opened again after it.
    about.show();
    QCOMPARE(mail->text(), QStringLiteral("new@example.net"));
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(platform.opened.last(), QStringLiteral("mailto:new@example.net"));

    // A blank recipient opens nothing.
    settings.DonationRecipient.clear();
    // The box is still open, so the recipient is looked up at the click and not remembered from
    // the last showing. The count stays at three: mail, donation, mail.
    QTest::mouseClick(donate, Qt::LeftButton);
    QCOMPARE(platform.opened.size(), 3);
}

// The box and its labels are widgets, so the tests run under a full QApplication.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
