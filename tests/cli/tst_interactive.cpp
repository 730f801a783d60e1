// The interactive client driven through a pseudo-terminal: it shows the stream in colour, takes
// a typed command with completion, sends it, and keeps the history across runs.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "cli/exit_codes.h"
#include "support/sim_process.h"
#include "support/test_files.h"

namespace {

// Starts the real client as a child process on a pseudo-terminal and plays the user: keys are
// written to the master side, and a socket notifier on the same descriptor gathers what the client
// prints. The first test adds a simulator that records what it receives, then compares screen,
// record and history file; the second stays at the password prompt. The screen grows only while
// the Qt event loop runs, so the waiting is done with the QTRY macros and QSignalSpy::wait. This
// limit, in milliseconds, bounds those waits.
constexpr int kWaitMs = 20000;

// The child gets the pseudo terminal `slave` as its controlling terminal and standard streams.
void runOnTerminal(QProcess& process, int slave) {
    // The modifier runs in the child between fork and exec. The order matters: setsid makes the
    // child a session leader without a terminal, which TIOCSCTTY requires, and the dup2 calls then
    // replace the streams QProcess had set up. The copies made by dup2 do not inherit
    // close-on-exec, so they survive the exec even if `slave` was opened with that flag.
    process.setChildProcessModifier([slave] {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
    });
}

}  // namespace

class TestInteractive : public QObject {
    Q_OBJECT
private slots:
    void typeThroughTerminal() {
        const QString cliPath = qEnvironmentVariable("ZARNIKCC_CLI");
        const QString simPath = qEnvironmentVariable("ADDON_SIM");
        if (cliPath.isEmpty() || simPath.isEmpty()) {
            QSKIP("ZARNIKCC_CLI and ADDON_SIM are set by ctest");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString record = dir.filePath("received.txt");
        const QString scenario = dir.filePath("scenario.scn");
        // The codes ^1 and ^7 are looked for on the screen as the colours 255;0;0 and 255;255;255.
        QVERIFY(writeAll(scenario, "send ZRK-CHAT: ^1Red^7 says hello\n"));
        SimProcess sim;
        QVERIFY(sim.start(simPath, {"--seed", "5", "--record", record, "--scenario", scenario}));
        QVERIFY(writeAll(dir.filePath("cli.ini"), "[General]\r\nAutoReconnect=0\r\n"));

        // The terminal: the client gets the slave side as its controlling terminal.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(master >= 0);
        // The slave side can be opened only after it has been granted and unlocked.
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QByteArray slaveName = ::ptsname(master);
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process;
        // the child claims it later.
        const int slave = ::open(slaveName.constData(), O_RDWR | O_NOCTTY);
        QVERIFY(slave >= 0);
        // A new pseudo-terminal has no useful size of its own. With 200 columns the lines looked
        // for below fit on one row.
        winsize size{};
        size.ws_row = 40;
        size.ws_col = 200;
        ::ioctl(master, TIOCSWINSZ, &size);

        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both directories point into the temporary one, so the run neither reads nor changes the
        // user's own settings and history. The history file is looked up under "data" at the end.
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("ZARNIKCC_NO_KEYRING", "1");
        // With the password in the environment the client has no reason to stop and ask for it.
        env.insert("ZARNIKCC_PASSWORD", "admin");
        env.insert("TERM", "xterm");
        // The sequences expected below are 24-bit colour, so the terminal is declared capable of
        // it and an inherited NO_COLOR is dropped.
        env.insert("COLORTERM", "truecolor");
        env.remove("NO_COLOR");
        cli.setProcessEnvironment(env);
        runOnTerminal(cli, slave);
        cli.start(cliPath, {"--config", dir.filePath("cli.ini"),
                            QStringLiteral("127.0.0.1:") + sim.port, "-u", "admin"});
        // Once the child runs, the test closes its own slave descriptor. The client then holds the
        // terminal's slave side, and reads on the master stop giving data after it exits.
        QVERIFY(cli.waitForStarted(5000));
        ::close(slave);

        QByteArray screen;
        QSocketNotifier readable(master, QSocketNotifier::Read);
        connect(&readable, &QSocketNotifier::activated, this, [&] {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                screen.append(buffer, n);
            } else {
                // At end of file or on an error the descriptor stays readable, so an enabled
                // notifier would fire without end.
                readable.setEnabled(false);
            }
        });
        // True when the terminal took the whole key sequence in one write.
        const auto type = [master](const QByteArray& keys) {
            return ::write(master, keys.constData(), keys.size()) == keys.size();
        };

        // The scripted chat line, in its colours, with a timestamp.
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains("\x1b[38;2;255;0;0mRed"), screen.constData(),
                                  kWaitMs);
        QVERIFY(screen.contains("\x1b[38;2;255;255;255m says hello"));
        // The add-on's replies in the terminal's own colour, with a timestamp.
        QVERIFY(QRegularExpression("\\x1b\\[K\\[\\d\\d:\\d\\d:\\d\\d\\] Welcome admin")
                    .match(QString::fromLatin1(screen))
                    .hasMatch());
        // The request for the account's commands has to be on record first, as the completion
        // below draws on that list.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(record).contains("ZRK-3:/listcmds"), kWaitMs);

        // Completion from the account's list: "!swap_t" + Tab becomes "!swap_teams".
        QVERIFY(type("!swap_t\t\r"));
        // The leading line feed ties the match to the start of a line in the record.
        QTRY_VERIFY2_WITH_TIMEOUT(readAll(record).contains("\n!swap_teams"),
                                  readAll(record).constData(), kWaitMs);

        // A password is sent as typed but kept masked.
        QVERIFY(type("/userpassword mod n3wpass\r"));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(record).contains("/userpassword mod"), kWaitMs);

        QVERIFY(type("/quit\r"));
        QSignalSpy finished(&cli, &QProcess::finished);
        // The state is checked first because wait looks for a new signal and would run into its
        // time-out if the client had already been seen to end.
        QVERIFY(cli.state() == QProcess::NotRunning || finished.wait(kWaitMs));
        QCOMPARE(cli.exitCode(), exitcode::kOk);
        ::close(master);

        const QByteArray history = readAll(dir.filePath("data/ZarnikCC/ZarnikCC/cli_history"));
        // The exact bytes matter: completion leaves a space after "!swap_teams", "n3wpass" becomes
        // 7 asterisks, and "/quit" is kept like other lines.
        QCOMPARE(history, QByteArray("!swap_teams \n/userpassword mod *******\n/quit\n"));
    }

    // Ctrl+C at the password prompt ends the client as Ctrl+C does, with the terminal's echo
    // back on.
    void interruptedPasswordPrompt() {
        const QString cliPath = qEnvironmentVariable("ZARNIKCC_CLI");
        if (cliPath.isEmpty()) {
            QSKIP("ZARNIKCC_CLI is set by ctest");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeAll(dir.filePath("cli.ini"), "[General]\r\nAutoReconnect=0\r\n"));
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        // This descriptor stays open until the end, unlike in the test above, because echoOn still
        // needs it after the client is gone.
        const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(slave >= 0);

        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("ZARNIKCC_NO_KEYRING", "1");
        // An inherited password would answer the question before it is asked, and the prompt would
        // not appear.
        env.remove("ZARNIKCC_PASSWORD");
        cli.setProcessEnvironment(env);
        runOnTerminal(cli, slave);
        // Nothing listens there: the prompt comes before any connection.
        cli.start(cliPath, {"--config", dir.filePath("cli.ini"), "127.0.0.1:1", "-u", "admin"});
        QVERIFY(cli.waitForStarted(5000));

        QByteArray screen;
        QSocketNotifier readable(master, QSocketNotifier::Read);
        connect(&readable, &QSocketNotifier::activated, this, [&] {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                screen.append(buffer, n);
            } else {
                readable.setEnabled(false);
            }
        });
        // Terminal settings belong to the terminal and not to a process, so the test can read here
        // what the client has set.
        const auto echoOn = [slave] {
            termios now{};
            return ::tcgetattr(slave, &now) == 0 && (now.c_lflag & ECHO) != 0;
        };
        // The echo is looked at only after the prompt is on the screen; before that the client may
        // not have changed it yet.
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains("Password for admin"), screen.constData(),
                                  kWaitMs);
        QVERIFY(!echoOn());
        QSignalSpy finished(&cli, &QProcess::finished);
        // Byte 3 is what a keyboard sends for Ctrl+C. Written to the master side, it reaches the
        // terminal as typed input.
        QCOMPARE(::write(master, "\x03", 1), ssize_t(1));
        QVERIFY(cli.state() == QProcess::NotRunning || finished.wait(kWaitMs));
        // QProcess reports death by a signal as CrashExit, so an ordinary exit with an error code
        // would not pass.
        QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
        QVERIFY(echoOn());
        ::close(slave);
        ::close(master);
    }
};

QTEST_GUILESS_MAIN(TestInteractive)
#include "tst_interactive.moc"
