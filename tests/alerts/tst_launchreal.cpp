// A configured program really started: the parameter text arrives as the arguments a command
// line would give, untouched by any shell, in the program's own folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "alerts/external_apps.h"
#include "platform/desktop_platform_widgets.h"
#include "support/test_files.h"

class TestLaunchReal : public QObject {
    Q_OBJECT
private slots:
    void argumentsReachTheProgram_data() {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << "+set fs_game etpro" << QStringList{"+set", "fs_game", "etpro"};
        QTest::newRow("quotes group") << "\"two words\" one" << QStringList{"two words", "one"};
        // A shell would expand, chain or redirect these; the program gets them as text.
        QTest::newRow("shell characters stay text")
            << "$HOME;echo pwned > x `id` %PATH% *"
            << QStringList{"$HOME;echo", "pwned", ">", "x", "`id`", "%PATH%", "*"};
        QTest::newRow("none") << "" << QStringList{};
    }
    void argumentsReachTheProgram() {
        QFETCH(QString, params);
        QFETCH(QStringList, arguments);
        DesktopPlatform platform;
        Platform::setInstance(&platform);
        QTemporaryDir dir;
        const QString folder = dir.filePath("my tools");
        QVERIFY(QDir().mkpath(folder));
        // Writes its folder and then each argument on a line of its own.
        const QString program = folder + "/record";
        QVERIFY(writeAll(program,
                         "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' "
                         "\"$a\" >> \"$0.out.tmp\"; done\nmv \"$0.out.tmp\" \"$0.out\"\n"));
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        LaunchApp(program, params);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
        QStringList lines = QString::fromUtf8(readAll(program + ".out")).split(u'\n');
        lines.removeLast();  // after the final line break
        QCOMPARE(lines.takeFirst(), folder);
        QCOMPARE(lines, arguments);
        QVERIFY(!QFile::exists(folder + "/x"));
        Platform::setInstance(nullptr);
    }
};

QTEST_MAIN(TestLaunchReal)
#include "tst_launchreal.moc"
