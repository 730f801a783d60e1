// The installed program: `cmake --install` of this build into a scratch prefix puts the program,
// its sounds, menu entry, icons and metadata in place, they pass the desktop's validators, and the
// program started from the prefix, writable or read-only, plays the sounds installed there and
// keeps its settings and logs in the user's folders.
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "support/test_files.h"

namespace {

const QString kAppId = QStringLiteral("io.github.zarnikcc.ZarnikCC");

// A value of the build's CMakeCache.txt ("NAME:TYPE=value").
QString cacheValue(const QByteArray& cache, const QString& name) {
    // A line such as "CMAKE_COMMAND:INTERNAL=/usr/bin/cmake" gives "/usr/bin/cmake". The multiline
    // option lets ^ and $ match at every line of the file. A name that is absent gives an empty
    // string, which initTestCase checks for.
    const QRegularExpression line(QStringLiteral("^%1:[A-Z]+=(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(cache)).captured(1).trimmed();
}

// The folder holding CMakeCache.txt above the built program.
QString buildFolderOf(const QString& program) {
    // The search starts in the program's own folder and climbs, so the nearest cache wins. At the
    // root cdUp() fails, and the result is empty.
    QDir dir = QFileInfo(program).absoluteDir();
    do {
        if (dir.exists(QStringLiteral("CMakeCache.txt"))) {
            return dir.absolutePath();
        }
    } while (dir.cdUp());
    return {};
}

// What the program printed (with its errors when merged) and its exit code (-1: no normal end).
QString run(const QString& program, const QStringList& arguments, int* exitCode,
            QProcess::ProcessChannelMode channels = QProcess::MergedChannels) {
    QProcess process;
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    // A program that cannot start, crashes or runs longer than two minutes gives -1, which differs
    // from the 0 the callers ask for. One still running is killed when "process" goes out of
    // scope.
    const bool done = process.waitForStarted(10000) && process.waitForFinished(120000);
    *exitCode = done && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // With merged channels this holds both outputs; with forwarded errors it holds standard output
    // alone.
    return QString::fromUtf8(process.readAll());
}

// Write permission off (or back on) for everyone, the folder and all below it.
void setWritable(const QString& folder, bool writable) {
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                           QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The folder itself heads the list because the iterator yields just what lies below it. All
    // paths are collected before the first permission changes.
    QStringList paths{folder};
    while (it.hasNext()) {
        paths << it.next();
    }
    for (const QString& path : paths) {
        const QFileDevice::Permissions now = QFile::permissions(path);
        // Switching off clears every write bit, while switching on gives back the owner's alone:
        // 0775 becomes 0555 and then 0755. Read and execute bits stay as they are, so programs can
        // still be started.
        QFile::setPermissions(
            path, writable ? now | QFileDevice::WriteOwner | QFileDevice::WriteUser : now & ~write);
    }
}

// A 16-bit PCM mono WAV of a few tenths of a second that starts and ends at silence.
QString checkWav(const QByteArray& wav) {
    // The smallest usable file has 44 bytes: 12 of RIFF header, 8 + 16 for the format chunk and 8
    // for the header of the data chunk.
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") {
        return QStringLiteral("not a WAV file");
    }
    qsizetype at = 12;
    QByteArray format;
    QByteArray data;
    // Walks the chunks by their headers, a four-letter name and a little-endian size, because
    // other chunks may stand before or between the two that matter. The condition ensures that a
    // whole header can be read.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        if (id == "fmt ") {
            format = wav.mid(at + 8, size);
        } else if (id == "data") {
            data = wav.mid(at + 8, size);
        }
        // A chunk of odd size is followed by one padding byte: a size of 5 moves on by 8 + 5 + 1 =
        // 14.
        at += 8 + size + (size & 1);
    }
    // This has to come before the reads below, the furthest of which takes two bytes at offset 14
    // of the format.
    if (format.size() < 16 || data.isEmpty()) {
        return QStringLiteral("no format or no samples");
    }
    const auto u16 = [&](int offset) {
        return qFromLittleEndian<quint16>(format.constData() + offset);
    };
    const quint32 rate = qFromLittleEndian<quint32>(format.constData() + 4);
    // In the format chunk, offset 0 holds the coding (1 is PCM), 2 the number of channels, 4 the
    // sample rate and 14 the bits per sample.
    if (u16(0) != 1 || u16(2) != 1 || u16(14) != 16 || (rate != 44100 && rate != 22050)) {
        return QStringLiteral("not 16-bit PCM mono at 44.1 or 22.05 kHz");
    }
    // One mono sample takes two bytes, so 44100 bytes at 44100 Hz last half a second.
    const double seconds = double(data.size()) / 2 / rate;
    if (seconds < 0.05 || seconds > 1.5) {
        return QStringLiteral("%1 s long").arg(seconds);
    }
    const auto sample = [&](qsizetype i) {
        return qAbs(qFromLittleEndian<qint16>(data.constData() + 2 * i));
    };
    // The length check has already ensured that there are samples to read. The limit of 64 is
    // about 0.2 % of the 16-bit full scale, so near silence is accepted as well as exact zero.
    if (sample(0) > 64 || sample(data.size() / 2 - 1) > 64) {
        return QStringLiteral("starts or ends away from silence (a click)");
    }
    return {};
}

}  // namespace

// All tests share the single installation that initTestCase makes under m_root. They must leave it
// usable for the next one, which is why the run that takes away its write permission comes last.
class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    // Stays empty when initTestCase skips or fails early, which tells cleanupTestCase that there
    // is nothing to restore.
    QString m_prefix;
    QString m_version;

private slots:
    void initTestCase() {
        const QString program = qEnvironmentVariable("ZARNIKCC_BIN");
        // Skipping here skips the whole class, as the other tests need the prefix.
        if (program.isEmpty()) {
            QSKIP("ZARNIKCC_BIN is set by ctest");
        }
        const QString build = buildFolderOf(program);
        QVERIFY2(!build.isEmpty(), qPrintable(program));
        const QByteArray cache = readAll(build + QStringLiteral("/CMakeCache.txt"));
        const QString cmake = cacheValue(cache, QStringLiteral("CMAKE_COMMAND"));
        // The version comes from the build's cache and not from a constant here, so the comparison
        // in version() follows the project's number.
        m_version = cacheValue(cache, QStringLiteral("CMAKE_PROJECT_VERSION"));
        QVERIFY(!cmake.isEmpty() && !m_version.isEmpty());
        QVERIFY(m_root.isValid());
        m_prefix = m_root.filePath(QStringLiteral("prefix"));
        int code = 0;
        const QString output =
            run(cmake, {QStringLiteral("--install"), build, QStringLiteral("--prefix"), m_prefix},
                &code);
        QVERIFY2(code == 0, qPrintable(output));
    }

    void cleanupTestCase() {
        // A temporary folder can't be emptied by an ordinary user while its subfolders are
        // read-only, so the permission has to return before m_root is destroyed and deletes it.
        if (!m_prefix.isEmpty()) {
            setWritable(m_prefix, true);
        }
    }

    void files_data() {
        QTest::addColumn<QString>("path");
        // "program", "wav", "qm" and "png" choose a check in files(); any other value is text that
        // the file must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("size");  // a PNG's width and height
        QTest::newRow("program") << "bin/ZarnikCC"
                                 << "program" << 0;
        QTest::newRow("terminal client") << "bin/zarnikcc-cli"
                                         << "program" << 0;
        QTest::newRow("its man page") << "share/man/man1/zarnikcc-cli.1"
                                      << ".TH \"zarnikcc-cli\" \"1\"" << 0;
        QTest::newRow("German translation") << "share/zarnikcc/translations/zarnikcc_de.qm"
                                            << "qm" << 0;
        QTest::newRow("console sound") << "share/zarnikcc/Sound/hit.wav"
                                       << "wav" << 0;
        QTest::newRow("notification sound") << "share/zarnikcc/Sound/notify.wav"
                                            << "wav" << 0;
        // The line break belongs to the expected text, so a longer name that merely begins this
        // way does not pass.
        QTest::newRow("menu entry") << "share/applications/" + kAppId + ".desktop"
                                    << "Name=Zarnik Control Center\n"
                                    << 0;
        QTest::newRow("metadata") << "share/metainfo/" + kAppId + ".metainfo.xml"
                                  << "<id>" + kAppId + "</id>" << 0;
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + kAppId + ".svg"
                                       << "<svg" << 0;
        // The size fills both %1 places, so 16 gives the folder 16x16, and the application id then
        // fills %2.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("icon %d", size)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)
                << "png" << size;
        }
    }
    void files() {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(int, size);
        const QFileInfo file(m_prefix + QLatin1Char('/') + path);
        QVERIFY2(file.isFile(), qPrintable(file.filePath()));
        const QByteArray bytes = readAll(file.filePath());
        if (kind == QLatin1String("program")) {
            QVERIFY(file.isExecutable());
        } else if (kind == QLatin1String("wav")) {
            const QString problem = checkWav(bytes);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        } else if (kind == QLatin1String("qm")) {
            QVERIFY(bytes.startsWith("\x3c\xb8\x64\x18\xca\xef\x9c\x95"));
        } else if (kind == QLatin1String("png")) {
            // A PNG has 8 signature bytes and a 4-byte chunk length, which puts the name of its
            // first chunk, IHDR, at offset 12. Width and height follow at 16 and 20, both
            // big-endian.
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n") && bytes.mid(12, 4) == "IHDR");
            QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(size));
            QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(size));
        } else {
            // On failure the message is the file's content, which shows what stands in place of
            // the expected text.
            QVERIFY2(bytes.contains(kind.toUtf8()), bytes.constData());
        }
    }

    void validators_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("menu entry") << "desktop-file-validate" << QStringList{}
                                    << "share/applications/" + kAppId + ".desktop";
        // --no-net keeps the result independent of a network connection, since the links in the
        // metadata are not fetched.
        QTest::newRow("metadata") << "appstreamcli" << QStringList{"validate", "--no-net"}
                                  << "share/metainfo/" + kAppId + ".metainfo.xml";
    }
    void validators() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty()) {
            QSKIP("the validator is not installed (scripts/setup.sh installs it)");
        }
        int code = 0;
        const QString output = run(path, arguments << m_prefix + QLatin1Char('/') + file, &code);
        QVERIFY2(code == 0, qPrintable(output));
        // Clean: no hint, information, warning or error either.
        const QRegularExpression remark(QStringLiteral("(^[IWE]: )|(: (hint|warning|error): )"),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(!remark.match(output).hasMatch(), qPrintable(output));
    }

    void version() {
        int code = 0;
        // Errors are forwarded instead of merged, so that a warning printed at start-up does not
        // end up in the text compared with the version.
        const QString output =
            run(m_prefix + QStringLiteral("/bin/ZarnikCC"), {QStringLiteral("--version")}, &code,
                QProcess::ForwardedErrorChannel);
        QCOMPARE(code, 0);
        QCOMPARE(output.trimmed(), QStringLiteral("ZarnikCC ") + m_version);
    }

    // Started from the prefix, writable or not, the program reads its settings from the user's
    // folder (the user's file below connects to a peer that hangs up at once and asks for both
    // sounds: the console's on every line, the notification's on the disconnection line), logs
    // into the user's data folder and plays the sounds installed in the prefix. Qt's sound
    // effect names the file it is given under its logging category.
    void installedRun_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable prefix") << false;  // an administrator, or a prefix in the home
        QTest::newRow("read-only prefix") << true;  // last: the prefix stays read-only
    }
    void installedRun() {
        QFETCH(bool, readOnly);
        // Permission bits do not stop an administrator: a read-only run is one as nobody.
        const bool asNobody = readOnly && geteuid() == 0;
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // Only the run as nobody needs setpriv; an ordinary user is already held back by the
        // missing write bits.
        if (asNobody && setpriv.isEmpty()) {
            QSKIP("running as root without setpriv: a read-only prefix cannot be arranged");
        }
        QTcpServer peer;
        // No port is given, so the system picks a free one. It is written into the settings below
        // and appears again in the name of the log folder.
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        // The handler runs while this test's event loop turns, which happens in qWaitFor below.
        // The inner loop takes all waiting connections, as one signal may stand for several.
        connect(&peer, &QTcpServer::newConnection, &peer, [&peer] {
            while (QTcpSocket* socket = peer.nextPendingConnection()) {
                socket->disconnectFromHost();
                socket->deleteLater();
            }
        });

        // Each row has a home of its own, so a log left by the first run cannot satisfy the
        // second.
        const QString home = m_root.filePath(QStringLiteral("home-") + QTest::currentDataTag());
        const QString userIni = home + QStringLiteral("/config/ZarnikCC/ZarnikCC/ZarnikCC.ini");
        QVERIFY(QDir().mkpath(QFileInfo(userIni).absolutePath()));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/data")));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/runtime")));
        // AutoConnect makes the program connect without a user, and AutoReconnect=0 has it leave
        // the connection closed. The tag DISCONNECTED is also the word that logged() looks for.
        QVERIFY(writeAll(userIni, QStringLiteral("[General]\r\nAutoConnect=1\r\nAutoReconnect=0\r\n"
                                                 "[Servers]\r\nNumServers=1\r\nName0=Peer\r\n"
                                                 "Host0=127.0.0.1\r\nPort0=%1\r\n"
                                                 "User0=admin\r\nPass0=admin\r\n"
                                                 "[Console]\r\nPlayConsoleSound=1\r\n"
                                                 "[Notifications]\r\nPlayNotificationSound=1\r\n"
                                                 "NotifyOnSearchTag=1\r\n"
                                                 "NotificationTags=DISCONNECTED\r\n")
                                      .arg(peer.serverPort())
                                      .toLatin1()));
        // The runtime folder has to be open to its owner alone (0700), as the XDG base directory
        // specification demands.
        QVERIFY(QFile::setPermissions(home + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // This must come after the installation and stays in force until cleanupTestCase.
        if (readOnly) {
            setWritable(m_prefix, false);
        }
        QStringList command{m_prefix + QStringLiteral("/bin/ZarnikCC")};
        if (asNobody) {
            // QTemporaryDir makes its folder accessible to its owner alone. Without these bits
            // nobody could not reach the prefix or the home inside it.
            QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) |
                                                     QFile::ExeOther | QFile::ReadOther);
            QDirIterator it(home, QDir::AllEntries | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            QStringList owned{home};
            while (it.hasNext()) {
                owned << it.next();
            }
            for (const QString& path : owned) {
                // The home was created by root, so the program could not write its logs there
                // without this. The id has to be the one given to setpriv below.
                QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
            }
            // setpriv drops the user, the group and root's extra groups, then replaces itself with
            // the program after "--". The process started here is therefore the program itself,
            // and kill() reaches it.
            command = QStringList{setpriv, QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                  QStringLiteral("--")} +
                      command;
        }

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its windows without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        // These folders, together with HOME, keep the run away from the settings and data of
        // whoever starts the test.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        // The category's debug messages have to be switched on, as they are the evidence that a
        // sound file was loaded from the prefix.
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("qt.multimedia.soundeffect.debug=true"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home);
        // start() takes the arguments by reference, so it sees the list after takeFirst() has
        // removed the program from it.
        program.start(command.takeFirst(), command);
        QVERIFY(program.waitForStarted(10000));
        const QString logs =
            home +
            QStringLiteral("/data/ZarnikCC/ZarnikCC/Logs/127.0.0.1@%1").arg(peer.serverPort());
        // Becomes true once there is exactly one log file and it holds the disconnection line.
        // While the folder is missing the list is empty, and first() is not reached.
        const auto logged = [&] {
            const QStringList days = QDir(logs).entryList({QStringLiteral("*.log")});
            return days.size() == 1 &&
                   readAll(logs + QLatin1Char('/') + days.first()).contains("DISCONNECTED");
        };
        QByteArray output;
        // The paths are encoded as bytes because they are searched for in the raw error output.
        const QByteArray hit = QFile::encodeName(m_prefix + "/share/zarnikcc/Sound/hit.wav");
        const QByteArray notify = QFile::encodeName(m_prefix + "/share/zarnikcc/Sound/notify.wav");
        // Output is gathered over many polls, since each read returns just what is new. The wait
        // also ends when the program exits, to avoid sitting out the 30 seconds; "settled" alone
        // therefore does not prove the sounds, and they are checked again below.
        const bool settled = QTest::qWaitFor(
            [&] {
                output += program.readAllStandardError();
                return (output.contains(hit) && output.contains(notify) && logged()) ||
                       program.state() == QProcess::NotRunning;
            },
            30000);
        // The program is not expected to end by itself. After the kill the rest of its output is
        // read, so that a failure message shows everything it wrote.
        program.kill();
        program.waitForFinished(10000);
        output += program.readAllStandardError();
        QVERIFY2(settled && output.contains(hit) && output.contains(notify), output.constData());
        QVERIFY2(logged(), qPrintable(logs));
        // In the writable prefix the program could have put these files beside itself, so their
        // absence is checked in both rows.
        QVERIFY(!QFileInfo::exists(m_prefix + QStringLiteral("/bin/ZarnikCC.ini")));
        QVERIFY(!QFileInfo::exists(m_prefix + QStringLiteral("/bin/Logs")));
    }
};

// This process needs an event loop for the peer and the child process but no windows, so it runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
