// End-to-end checks of the add-on simulator: started as a process on a free
// loopback port and spoken to over TCP, as the client and the benchmarks do.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Bounds each single wait rather than a whole test. SimProcess::start can use it twice, once for
// the launch and once for the first output line.
constexpr int kTimeoutMs = 10000;

// The simulator as a child process; reads the port from its first line.
class SimProcess {
public:
    // False when ADDON_SIM is unset, the process does not start, or its first line is not the
    // expected announcement. The port is valid only after true.
    bool start(const QStringList& extraArgs) {
        const QString program = qEnvironmentVariable("ADDON_SIM");
        if (program.isEmpty()) {
            return false;
        }
        process_.setProgram(program);
        // Port 0 leaves the choice to the system, so simulators can run side by side; the number
        // actually chosen is known only from the output.
        process_.setArguments(QStringList{"--port", "0", "--rate", "0", "--seed", "42", "--quiet"} +
                              extraArgs);
        process_.start();
        if (!process_.waitForStarted(kTimeoutMs)) {
            return false;
        }
        QDeadlineTimer deadline(kTimeoutMs);
        // One readyRead may bring only part of a line, so the wait repeats until a whole line is
        // there. All rounds share one deadline.
        while (!process_.canReadLine() && !deadline.hasExpired()) {
            QSignalSpy spy(&process_, &QProcess::readyReadStandardOutput);
            spy.wait(static_cast<int>(deadline.remainingTime()));
        }
        // Trimming removes the line ending, a CR included, which the anchored pattern below would
        // not accept. After a timeout without output the line is empty, matches nothing and leaves
        // the port at 0.
        const QByteArray first = process_.readLine().trimmed();
        const QRegularExpression re(
            QStringLiteral("^addon-sim listening on 127\\.0\\.0\\.1:(\\d+)$"));
        const auto m = re.match(QString::fromLatin1(first));
        port_ = m.hasMatch() ? static_cast<quint16>(m.captured(1).toUInt()) : 0;
        return port_ != 0;
    }
    quint16 port() const { return port_; }
    // A failed QVERIFY returns from the test at once, so stopping the child is left to the
    // destructor. Waiting after the kill lets the process end before its QProcess goes.
    ~SimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kTimeoutMs);
        }
    }

private:
    QProcess process_;
    quint16 port_ = 0;
};

// A line-based TCP client with bounded, event-driven waits.
class LineClient {
public:
    bool connectTo(quint16 port) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        return socket_.waitForConnected(kTimeoutMs);
    }
    // The write is only queued; the bytes go out when a later wait, usually the one in readUntil,
    // runs the event loop. Successive sends keep their order.
    void send(const QByteArray& line) { socket_.write(line + "\r\n"); }
    // Adds no line ending and flushes at once, so a test can hand over a command in fragments.
    void sendRaw(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }

    // Returns every line up to and including the first that satisfies done;
    // an empty list when it does not come in time.
    QList<QByteArray> readUntil(const std::function<bool(const QByteArray&)>& done) {
        QList<QByteArray> lines;
        QDeadlineTimer deadline(kTimeoutMs);
        for (;;) {
            // Buffered lines are used up before the socket is looked at. With "a\r\nb\r\nc" in the
            // buffer and done accepting b, the result is a and b, and c stays for the next call.
            qsizetype end = buffer_.indexOf("\r\n");
            while (end >= 0) {
                lines.append(buffer_.left(end));
                buffer_.remove(0, end + 2);
                if (done(lines.constLast())) {
                    return lines;
                }
                end = buffer_.indexOf("\r\n");
            }
            // Lines taken out of the buffer during a failed call are gone: they are neither
            // returned nor put back.
            if (deadline.hasExpired() || socket_.state() != QAbstractSocket::ConnectedState) {
                return {};
            }
            QSignalSpy spy(&socket_, &QTcpSocket::readyRead);
            // Bytes may already have come in while another wait ran the event loop, for example
            // one on a second client. Their readyRead is past, so waiting for it here could use up
            // the whole deadline.
            if (socket_.bytesAvailable() == 0) {
                spy.wait(static_cast<int>(deadline.remainingTime()));
            }
            buffer_ += socket_.readAll();
        }
    }
    // The placeholder makes a timeout show up as a readable mismatch in QCOMPARE, and keeps
    // constFirst from being called on an empty list.
    QByteArray nextLine() {
        const QList<QByteArray> lines = readUntil([](const QByteArray&) { return true; });
        return lines.isEmpty() ? QByteArray("<no line>") : lines.constFirst();
    }
    // Tag 0 with /listplayers sends "ZRK-0:/listplayers" and reads up to "ZRK-ANSWER-0-END". The
    // end line is part of the result, and so is any untagged line that arrives in between.
    QList<QByteArray> request(int tag, const QByteArray& command) {
        const QByteArray end = "ZRK-ANSWER-" + QByteArray::number(tag) + "-END";
        send("ZRK-" + QByteArray::number(tag) + ":" + command);
        return readUntil([&end](const QByteArray& line) { return line == end; });
    }
    // The state is checked first because disconnected is emitted once; if it has already fired,
    // the spy would wait in vain.
    bool waitClosed() {
        if (socket_.state() == QAbstractSocket::UnconnectedState) {
            return true;
        }
        QSignalSpy spy(&socket_, &QTcpSocket::disconnected);
        return spy.wait(kTimeoutMs);
    }

private:
    QTcpSocket socket_;
    // Received bytes not yet handed out as lines. It outlives each readUntil call, so a half line
    // is completed by the next read.
    QByteArray buffer_;
};

struct PlayerRow {
    int slot = -1;
    int level = -1;
    QByteArray guid, ip, team, tkIndex, cls, name;
};

// The client's reading of a player-list row: runs of three, then two spaces
// collapse to one, the tag and its separator are cut, then seven fields split
// off at single spaces; the rest is the name. False when the client drops it.
bool parsePlayerRow(const QByteArray& line, PlayerRow* row) {
    QByteArray t = line.trimmed();
    // The order and the single pass of each replace decide the result. Four spaces become two and
    // then one, but five become three and then two, which yields an empty field in the split
    // below.
    t.replace("   ", " ");
    t.replace("  ", " ");
    // "ZRK-ANSWER-0 " is 13 characters, so the cut fits one-digit tags only.
    t = t.mid(13).trimmed();
    QList<QByteArray> fields;
    // Each round moves the text before the first space into fields. What remains in t after seven
    // rounds is the name, with its own spaces kept.
    while (fields.size() < 7) {
        const qsizetype space = t.indexOf(' ');
        if (space < 0) {
            break;
        }
        fields.append(t.left(space));
        t = t.mid(space + 1);
    }
    // Six fields are enough: cls is then empty and the last word is the name. With fewer, row is
    // left untouched.
    if (fields.size() < 6) {
        return false;
    }
    bool okSlot = false;
    bool okLevel = false;
    // toInt gives 0 for text that is no number, so the flags decide. The row is filled in even
    // when the result is false, and the caller must then discard it.
    row->slot = fields[0].toInt(&okSlot);
    row->level = fields[1].toInt(&okLevel);
    row->guid = fields[2];
    row->ip = fields[3];
    row->team = fields[4];
    row->tkIndex = fields[5];
    row->cls = fields.size() > 6 ? fields[6] : QByteArray();
    row->name = t;
    return okSlot && okLevel;
}

// Asks with tag 0, which suits the fixed cut in parsePlayerRow. Rule, heading and end line are
// skipped; a timeout gives an empty list, which the callers' size checks catch.
QList<PlayerRow> playerList(LineClient& client) {
    QList<PlayerRow> rows;
    for (const QByteArray& line : client.request(0, "/listplayers")) {
        if (line.contains("----------") || line.contains("Slot - Lvl") || line.endsWith("-END")) {
            continue;
        }
        PlayerRow row;
        if (parsePlayerRow(line, &row)) {
            rows.append(row);
        }
    }
    return rows;
}

// Works for accounts whose password equals their name. It takes exactly one line as the reply, so
// no other line may be waiting on the connection.
bool login(LineClient& client, const QByteArray& user) {
    client.send("/identify " + user + " " + user);
    return client.nextLine().startsWith("Welcome " + user);
}

}  // namespace

// Every test starts its own simulator, so users, kicks and masks set in one cannot reach another.
// The simulator is declared before its clients, so the clients are destroyed first.
class TestAddonSim : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row; a skip here keeps the test body from
    // running.
    void init() {
        if (qEnvironmentVariableIsEmpty("ADDON_SIM")) {
            QSKIP("ADDON_SIM is not set (run through ctest)");
        }
    }

    void loginRefusalAndRetry() {
        SimProcess sim;
        QVERIFY(sim.start({}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));

        c.send("/identify admin wrong");
        QCOMPARE(c.nextLine(), QByteArray("Login failed: wrong username or password."));
        // Before login even a tagged command gets a plain line, not a ZRK-ANSWER-1 row.
        c.send("ZRK-1:/who");
        QCOMPARE(c.nextLine(), QByteArray("You are not logged in."));
        // The refusal leaves the connection open for another attempt, here
        // arriving in pieces and ended by a lone LF.
        c.sendRaw("/iden");
        c.sendRaw("tify admin admin\n");
        QCOMPARE(c.nextLine(), QByteArray("Welcome admin, you are logged in with level 5."));
    }

    // The marker is text that must appear in at least one row, so a well-formed block with the
    // wrong content still fails.
    void taggedBlocks_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("marker");

        QTest::newRow("0 players") << 0 << QByteArray("/listplayers") << QByteArray("Slot - Lvl");
        QTest::newRow("1 who") << 1 << QByteArray("/who") << QByteArray("Slot 1: admin");
        QTest::newRow("2 users") << 2 << QByteArray("/userlist")
                                 << QByteArray("Username         Level");
        QTest::newRow("3 commands")
            << 3 << QByteArray("/listcmds") << QByteArray("right:etconsole_log");
        QTest::newRow("4 bans") << 4 << QByteArray("/banlist 0 99999")
                                << QByteArray("GUID                             Name");
        QTest::newRow("5 serverinfo")
            << 5 << QByteArray("/serverinfo") << QByteArray("sv_hostname\t");
        QTest::newRow("6 maps") << 6 << QByteArray("/!cc_maps") << QByteArray("files listed");
        QTest::newRow("7 campaigns")
            << 7 << QByteArray("/!listcampaigns") << QByteArray("campaigns found:");
        QTest::newRow("8 stats") << 8 << QByteArray("/playerstats")
                                 << QByteArray("S   K   D    KR");
    }

    void taggedBlocks() {
        QFETCH(int, tag);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, marker);

        SimProcess sim;
        QVERIFY(sim.start({}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));
        QVERIFY(login(c, "admin"));

        const QList<QByteArray> block = c.request(tag, command);
        // An answer needs one row and the end line; a timeout gives size 0.
        QVERIFY2(block.size() >= 2, "no complete answer block");
        const QByteArray rowTag = "ZRK-ANSWER-" + QByteArray::number(tag) + " ";
        bool markerSeen = false;
        // Stops before the last entry: the end line has "-END" where rows have a space after the
        // tag, so it would fail the prefix check.
        for (qsizetype i = 0; i + 1 < block.size(); ++i) {
            QVERIFY2(block[i].startsWith(rowTag), block[i].constData());
            markerSeen = markerSeen || block[i].contains(marker);
        }
        QVERIFY(markerSeen);
        QCOMPARE(block.constLast(), "ZRK-ANSWER-" + QByteArray::number(tag) + "-END");
    }

    void restrictedUserIsRefused_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("expected");

        // A refusal takes the form of its request: tagged commands get a tagged row with no end
        // line awaited here, untagged ones a plain line.
        QTest::newRow("user list")
            << QByteArray("ZRK-2:/userlist") << QByteArray("ZRK-ANSWER-2 Insufficient rights");
        QTest::newRow("stats") << QByteArray("ZRK-8:/playerstats")
                               << QByteArray("ZRK-ANSWER-8 Insufficient rights");
        QTest::newRow("ban") << QByteArray("!ban 3 0 Cheating")
                             << QByteArray("Insufficient rights");
        QTest::newRow("console log")
            << QByteArray("/zrk 511")
            << QByteArray("You don't have permission to see the etconsole.log output.");
    }

    void restrictedUserIsRefused() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, expected);

        SimProcess sim;
        QVERIFY(sim.start({}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));
        QVERIFY(login(c, "mod"));
        c.send(line);
        QVERIFY2(c.nextLine().startsWith(expected), expected.constData());
    }

    void playerRowsParseAndFollowCommands() {
        SimProcess sim;
        QVERIFY(sim.start({"--players", "16"}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));
        QVERIFY(login(c, "admin"));

        const QList<PlayerRow> before = playerList(c);
        QCOMPARE(before.size(), 16);
        const QRegularExpression guid(QStringLiteral("^[0-9A-F]{32}$"));
        // At least one name must contain a space; otherwise the list would not show that the
        // parser keeps the whole rest of the row as the name.
        bool spacedName = false;
        for (const PlayerRow& p : before) {
            QVERIFY(guid.match(QString::fromLatin1(p.guid)).hasMatch());
            QVERIFY(QList<QByteArray>({"b", "r", "s", "-"}).contains(p.team));
            QVERIFY(QList<QByteArray>({"C", "E", "F", "M", "S", ""}).contains(p.cls));
            QVERIFY(p.name.contains('^'));
            spacedName = spacedName || p.name.contains(' ');
        }
        QVERIFY(spacedName);

        // Slots, not list positions, identify the players, since the kick shifts the rows behind
        // it.
        const int target = before[0].slot;
        const int other = before[1].slot;
        c.send("!setlevel " + QByteArray::number(target) + " 4");
        c.send("/!putaxis " + QByteArray::number(target));
        c.send("!kick " + QByteArray::number(other) + " Teamkilling");
        // Reading up to the kick's reply also consumes the replies to the two commands before it,
        // so they cannot end up in the next player list.
        QVERIFY(
            !c.readUntil([](const QByteArray& l) { return l.startsWith("Kicked "); }).isEmpty());

        const QList<PlayerRow> after = playerList(c);
        QCOMPARE(after.size(), before.size() - 1);
        // Without this flag the checks inside the loop would pass unnoticed if the target were
        // missing from the list.
        bool found = false;
        for (const PlayerRow& p : after) {
            QVERIFY(p.slot != other);
            if (p.slot == target) {
                found = true;
                QCOMPARE(p.level, 4);
                QCOMPARE(p.team, QByteArray("r"));
                QCOMPARE(p.name, before[0].name);
            }
        }
        QVERIFY(found);
    }

    void broadcastAndPresence() {
        SimProcess sim;
        QVERIFY(sim.start({}));
        LineClient admin;
        LineClient mod;
        QVERIFY(admin.connectTo(sim.port()));
        QVERIFY(login(admin, "admin"));
        QVERIFY(mod.connectTo(sim.port()));
        QVERIFY(login(mod, "mod"));
        // The login notice has to be read here, because the next comparison takes the very next
        // line.
        QCOMPARE(admin.nextLine(), QByteArray("User mod logged in."));

        mod.send("/bc Gr=FC=DFe");
        const QByteArray expected = "ZRK-BC: mod (bc): Gr=FC=DFe";
        // The sender receives the broadcast as well, and the "=FC" and "=DF" sequences come back
        // unchanged.
        QCOMPARE(mod.nextLine(), expected);
        QCOMPARE(admin.nextLine(), expected);

        // The second login holds slot 2. The admin must see the command's reply first and the
        // logout notice after it.
        admin.send("/disconnect 2");
        QCOMPARE(admin.nextLine(), QByteArray("Disconnected user mod on slot 2."));
        QVERIFY(mod.waitClosed());
        QCOMPARE(admin.nextLine(), QByteArray("User mod logged out."));
    }

    void recordMasksPasswords() {
        // Declared before the simulator, so the directory is removed only after the process
        // writing into it has ended.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString recordPath = dir.filePath(QStringLiteral("record.txt"));
        SimProcess sim;
        QVERIFY(sim.start({"--record", recordPath}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));
        QVERIFY(login(c, "admin"));
        c.send("/useradd bob 3 s3cret");
        QCOMPARE(c.nextLine(), QByteArray("User bob added with level 3."));
        // Waiting for the end of this answer ensures that all three commands have been handled
        // before the file is read.
        c.send("ZRK-0:/listplayers");
        QVERIFY(
            !c.readUntil([](const QByteArray& l) { return l == "ZRK-ANSWER-0-END"; }).isEmpty());

        QFile file(recordPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray recorded = file.readAll();
        // The whole file is compared: both passwords become four asterisks whatever their length,
        // and the command without one is kept as sent.
        QCOMPARE(recorded, QByteArray("/identify admin ****\n/useradd bob 3 ****\n"
                                      "ZRK-0:/listplayers\n"));
    }

    void floodRespectsMaskAndEnds() {
        SimProcess sim;
        QVERIFY(sim.start({"--flood", "1000000", "--flood-total", "5000"}));
        LineClient c;
        QVERIFY(c.connectTo(sim.port()));
        QVERIFY(login(c, "admin"));
        c.send("/zrk 68");  // chat and kills only
        // This must be the first line after login, so no flood event may arrive before the mask is
        // set.
        QCOMPARE(c.nextLine(), QByteArray("Event mask set to 68."));

        const QList<QByteArray> lines =
            c.readUntil([](const QByteArray& l) { return l == "ZRK-INFO: flood done"; });
        // 5000 events plus the closing line, so events held back by the mask do not count towards
        // the total. The loop leaves the closing line out.
        QCOMPARE(lines.size(), 5001);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith("ZRK-CHAT: ") || lines[i].startsWith("ZRK-KILL: "),
                     lines[i].constData());
        }
    }
};

// Provides the event loop the spies need without requiring a display.
QTEST_GUILESS_MAIN(TestAddonSim)
#include "tst_addonsim.moc"
