// A damaged or unreadable configuration file: a clear message, the defaults, and the file left
// as it is until the user saves. Its own program: closing the main window ends the event loops.
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_windows.h"
#include "app/frm_main.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace {

// The windows on a program folder of their own, with this configuration file (a folder of the
// file's name when it must be unreadable).
struct Windows {
    QTemporaryDir dir;
    FakePlatform platform;

    Windows(const QByteArray& ini, bool iniIsFolder) {
        if (iniIsFolder) {
            QDir(dir.path()).mkdir(QStringLiteral("ZarnikCC.ini"));
        } else {
            writeAll(iniPath(), ini);
        }
        app::createWindows(dir.filePath(QStringLiteral("ZarnikCC")));
        frm_Main->show();
    }
    ~Windows() { app::destroyWindows(); }
    QString iniPath() const { return dir.filePath(QStringLiteral("ZarnikCC.ini")); }
};

}  // namespace

class TestDamagedIni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A damaged configuration: a clear message, defaults, and the file untouched until the user
    // saves; that save leaves a clean file.
    void damagedConfiguration_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("servers");

        QByteArray junk(64 * 1024, '\0');
        QRandomGenerator random(42);
        for (char& c : junk) {
            c = static_cast<char>(random.bounded(256));
        }
        QTest::newRow("binary junk") << junk << false << "hold binary data" << 0;
        QTest::newRow("huge counts")
            << QByteArray(
                   "[Servers]\r\nNumServers=2147483647\r\nName0=A\r\nHost0=127.0.0.1\r\n"
                   "Port0=1\r\nName1=B\r\nHost1=127.0.0.2\r\nPort1=2\r\n[ExternalApps]\r\n"
                   "NumApps=99999999\r\n")
            << false << "lists 2147483647 servers" << 2;
        QTest::newRow("control bytes among settings")
            << QByteArray(
                   "[General]\r\nAutoReconnect=0\x01\x02\r\n[Servers]\r\nNumServers=1\r\n"
                   "Name0=Srv\x1b[31m\r\nHost0=127.0.0.1\r\nPort0=27960\r\n")
            << false << "2 line(s) hold binary data" << 1;
        QTest::newRow("unreadable")
            << QByteArray() << true << "Could not read the configuration" << 0;
    }
    void damagedConfiguration() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unreadable);
        QFETCH(QString, message);
        QFETCH(int, servers);
        Windows w(bytes, unreadable);
        QTRY_VERIFY(!w.platform.problems().isEmpty());
        const auto warnings = w.platform.problems();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].text.contains(message), qPrintable(warnings[0].text));
        QCOMPARE(frm_Main->Servers.size(), servers);
        // What the damaged lines held comes from the defaults.
        QVERIFY(frm_Main->settings().AutoReconnect);

        // Closing the window would store the column widths: not into this file.
        frm_Main->close();
        if (unreadable) {
            QVERIFY(QFileInfo(w.iniPath()).isDir());
            return;
        }
        QCOMPARE(readAll(w.iniPath()), bytes);

        // The user's own save writes a clean file, which then loads without a word.
        QVERIFY(frm_Main->saveOptionsAndApply());
        const QByteArray saved = readAll(w.iniPath());
        QVERIFY(!saved.isEmpty());
        for (const char c : saved) {
            QVERIFY(static_cast<uchar>(c) >= 0x20 || c == '\r' || c == '\n' || c == '\t');
        }
        const qsizetype told = w.platform.messages.size();
        frm_Main->FormShow();
        QCOMPARE(w.platform.messages.size(), told);
    }
};

QTEST_MAIN(TestDamagedIni)
#include "tst_damagedini.moc"
