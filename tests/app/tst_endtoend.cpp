// The real program in a folder of its own, against the add-on simulator: what it sends, what it
// logs, and that the stored password never appears in the clear.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/program_copy.h"
#include "support/sim_process.h"
#include "support/test_files.h"

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void loginStreamAndLog() {
        const QString simPath = qEnvironmentVariable("ADDON_SIM");
        const QString programPath = qEnvironmentVariable("ZARNIKCC_BIN");
        if (simPath.isEmpty() || programPath.isEmpty()) {
            QSKIP("ADDON_SIM and ZARNIKCC_BIN are set by ctest");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        // The simulator: no random events, a scripted line with escapes, then it hangs up.
        const QString scenario = dir.filePath("scenario.scn");
        QVERIFY(writeAll(scenario,
                         "send ZRK-CHAT: ^7Stra=DFe=20M=FCller\n"
                         "send ZRK-ANSWER-5 planted by a player? no: a real row\n"
                         "wait 1500\nclose\n"));
        const QString record = dir.filePath("received.txt");
        SimProcess sim;
        QVERIFY(sim.start(simPath, {"--seed", "3", "--scenario", scenario, "--record", record}));

        // The program, copied into the folder so its configuration and logs live there.
        QVERIFY(writeAll(dir.filePath("ZarnikCC.ini"), sim.autoConnectIni()));
        QProcess client;
        QVERIFY(startProgramCopy(programPath, dir.path(), client));

        const QString logPath = dir.filePath(
            QStringLiteral("Logs/127.0.0.1@%1/%2.log")
                .arg(QString::fromLatin1(sim.port), QDate::currentDate().toString("yy-MM-dd")));
        const QByteArray disconnected = "------------ YOU HAVE BEEN DISCONNECTED ------------\r\n";
        const bool ended =
            QTest::qWaitFor([&] { return readAll(logPath).endsWith(disconnected); }, 20000);
        client.kill();
        client.waitForFinished(5000);
        sim.process.kill();
        sim.process.waitForFinished(5000);
        QVERIFY2(ended, readAll(logPath).constData());

        // The login and the first requests, in order, with the password masked by the simulator.
        const QList<QByteArray> sent = readAll(record).split('\n');
        QVERIFY(sent.size() >= 6);
        QCOMPARE(sent.mid(0, 6),
                 (QList<QByteArray>{"/identify admin ****", "/zrk 383", "ZRK-3:/listcmds",
                                    "ZRK-0:/listplayers", "ZRK-5:/serverinfo", "ZRK-6:/!cc_maps"}));

        // The log holds the line as shown (timestamp, headline hidden, codes removed, escapes
        // decoded) in Windows-1252 with CR LF; answer rows are not shown.
        const QByteArray log = readAll(logPath);
        const QRegularExpression shown(
            QStringLiteral("\\[\\d\\d:\\d\\d:\\d\\d\\]  Stra\u00dfe M\u00fcller\r\n"));
        QVERIFY2(shown.match(QString::fromLatin1(log)).hasMatch(), log.constData());
        QVERIFY(!log.contains("ZRK-ANSWER"));
        QVERIFY(!log.contains("admin admin"));
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
