// The query exchange: the answer reader over captured bytes cut anywhere, and whole polls against
// the TeamSpeak 2 simulator with answers cut, delayed, refused, broken off and never sent.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <thread>

#include "support/sim_process.h"
#include "support/test_files.h"
#include "teamspeak/query_server.h"

namespace {

const QByteArray kGreeting = "[TS]\r\n";
const QByteArray kOk = "OK\r\n";

QByteArray capture(const QString& name) {
    return readAll(qEnvironmentVariable("TS2_CAPTURES") + QLatin1Char('/') + name)
        .replace("\n", "\r\n");
}

// Everything a server sends during one poll of the Hamburg-Funk capture, and the answers in it.
struct Stream {
    QByteArray bytes;
    QList<QByteArray> answers;
};
Stream hamburgFunk() {
    Stream s;
    s.answers = {kGreeting, kOk, capture("si_gameq1_hamburg-funk.txt"),
                 capture("cl_gameq1_hamburg-funk.txt"), capture("pl_gameq1_hamburg-funk.txt")};
    for (const QByteArray& a : s.answers) {
        s.bytes += a;
    }
    return s;
}

// The answers found in `pieces`, the greeting first.
QList<QByteArray> read(const QList<QByteArrayView>& pieces) {
    TSAnswerReader reader;
    QList<QByteArray> found;
    QByteArray answer;
    for (const QByteArrayView piece : pieces) {
        reader.append(piece);
        for (;;) {
            const auto end =
                found.isEmpty() ? TSAnswerReader::End::FirstLine : TSAnswerReader::End::FinalLine;
            if (reader.take(end, &answer) != TSAnswerReader::State::Complete) {
                break;
            }
            found.append(answer);
        }
    }
    return found;
}

struct Poll {
    TSExchange exchange;
    qint64 ms = 0;
    int connecting = 0;
};

Poll poll(const QByteArray& port, const QString& udpPort = QStringLiteral("8767"),
          const TSQueryLimits& limits = {}, const std::atomic_bool* abort = nullptr,
          const QString& address = QStringLiteral("127.0.0.1")) {
    static const std::atomic_bool never{false};
    Poll p;
    QElapsedTimer clock;
    clock.start();
    p.exchange = QueryServer(
        address, port.toUShort(), udpPort, [&p] { ++p.connecting; }, abort ? *abort : never,
        limits);
    p.ms = clock.elapsed();
    return p;
}

}  // namespace

class TestTSExchange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariable("TS2_CAPTURES").isEmpty() ||
            qEnvironmentVariable("TS2_SIM").isEmpty()) {
            QSKIP("TS2_CAPTURES and TS2_SIM are set by ctest");
        }
    }

    void readerFindsTheAnswersWhereverTheBytesAreCut() {
        const Stream s = hamburgFunk();
        const QByteArrayView all(s.bytes);
        QCOMPARE(read({all}), s.answers);
        for (qsizetype cut = 1; cut < all.size(); ++cut) {
            const QList<QByteArray> found = read({all.first(cut), all.sliced(cut)});
            QVERIFY2(found == s.answers, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
        QList<QByteArrayView> bytes;
        for (qsizetype i = 0; i < all.size(); ++i) {
            bytes.append(all.sliced(i, 1));
        }
        QCOMPARE(read(bytes), s.answers);
    }

    void readerCapsAnAnswerWithoutEnd() {
        TSAnswerReader reader(100);
        QByteArray answer;
        reader.append(QByteArray(60, 'x') + "\r\nOK");
        QCOMPARE(reader.take(TSAnswerReader::End::FinalLine, &answer),
                 TSAnswerReader::State::Incomplete);
        reader.append(QByteArray(60, 'y'));
        QCOMPARE(reader.take(TSAnswerReader::End::FinalLine, &answer),
                 TSAnswerReader::State::TooLong);
    }

    void completePollsOfBothCapturedServers_data() {
        QTest::addColumn<QString>("udpPort");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("lfOnly");
        QTest::addColumn<QString>("address");
        QTest::newRow("Hamburg-Funk") << "8767"
                                      << "gameq1_hamburg-funk" << false << "127.0.0.1";
        QTest::newRow("UBH") << "8768"
                             << "gameq2_ubh" << false << "127.0.0.1";
        QTest::newRow("UBH, LF only") << "8768"
                                      << "gameq2_ubh" << true << "127.0.0.1";
        // Looked up without an event loop on the worker's thread.
        QTest::newRow("by host name") << "8767"
                                      << "gameq1_hamburg-funk" << false << "localhost";
    }
    void completePollsOfBothCapturedServers() {
        QFETCH(QString, udpPort);
        QFETCH(QString, server);
        QFETCH(bool, lfOnly);
        QFETCH(QString, address);
        SimProcess sim;
        QVERIFY(sim.startTs2(qEnvironmentVariable("TS2_SIM"),
                             lfOnly ? QStringList{"--lf"} : QStringList{}));
        const Poll p = poll(sim.port, udpPort, {}, nullptr, address);
        QCOMPARE(p.exchange.outcome, TSQueryOutcome::Complete);
        QCOMPARE(p.connecting, 1);
        auto expected = [&](const char* kind) {
            QByteArray bytes = capture(kind + QStringLiteral("_") + server + ".txt");
            return lfOnly ? bytes.replace("\r\n", "\n") : bytes;
        };
        QCOMPARE(p.exchange.serverInfo, expected("si"));
        QCOMPARE(p.exchange.channelList, expected("cl"));
        QCOMPARE(p.exchange.playerList, expected("pl"));
    }

    // One simulator connection per offset: the n-th cuts every answer at byte n.
    void answersCutAtEveryOffset() {
        SimProcess sim;
        QVERIFY(sim.startTs2(qEnvironmentVariable("TS2_SIM"),
                             {"--split", "sweep", "--piece-delay", "1"}));
        const Stream s = hamburgFunk();
        qsizetype longest = 0;
        for (const QByteArray& a : s.answers) {
            longest = std::max(longest, a.size());
        }
        for (qsizetype n = 0; n < longest; ++n) {
            const Poll p = poll(sim.port);
            QVERIFY2(p.exchange.outcome == TSQueryOutcome::Complete,
                     qPrintable(QStringLiteral("cut at %1").arg(n)));
            QCOMPARE(p.exchange.serverInfo, s.answers.at(2));
            QCOMPARE(p.exchange.channelList, s.answers.at(3));
            QCOMPARE(p.exchange.playerList, s.answers.at(4));
        }
    }

    void answersInRandomPiecesAndSlowly_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("random pieces")
            << QStringList{"--split", "random", "--seed", "7", "--piece-delay", "3"};
        // Far beyond the fixed 300 ms a single read once waited for.
        QTest::newRow("slow link") << QStringList{"--answer-delay", "400"};
    }
    void answersInRandomPiecesAndSlowly() {
        QFETCH(QStringList, options);
        SimProcess sim;
        QVERIFY(sim.startTs2(qEnvironmentVariable("TS2_SIM"), options));
        const Stream s = hamburgFunk();
        for (int i = 0; i < 5; ++i) {
            const Poll p = poll(sim.port);
            QCOMPARE(p.exchange.outcome, TSQueryOutcome::Complete);
            QCOMPARE(p.exchange.playerList, s.answers.at(4));
        }
    }

    void failures_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("udpPort");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<TSQueryOutcome>("outcome");
        const int cap = 1024 * 1024;
        QTest::newRow("selection refused")
            << QStringList{"--sel-error"} << "8767" << cap << TSQueryOutcome::NoServer;
        QTest::newRow("no server on that port")
            << QStringList{} << "9999" << cap << TSQueryOutcome::NoServer;
        QTest::newRow("answer larger than the cap")
            << QStringList{} << "8767" << 200 << TSQueryOutcome::BadAnswer;
        for (const char* cmd : {"greeting", "sel", "si", "cl", "pl"}) {
            QTest::addRow("closed in the middle of %s", cmd)
                << QStringList{"--cut", cmd} << "8767" << cap << TSQueryOutcome::SocketError;
            QTest::addRow("%s never answered", cmd)
                << QStringList{"--mute", cmd} << "8767" << cap << TSQueryOutcome::SocketError;
        }
    }
    void failures() {
        QFETCH(QStringList, options);
        QFETCH(QString, udpPort);
        QFETCH(int, maxBytes);
        QFETCH(TSQueryOutcome, outcome);
        SimProcess sim;
        QVERIFY(sim.startTs2(qEnvironmentVariable("TS2_SIM"), options));
        TSQueryLimits limits;
        limits.answerMs = 400;
        limits.maxAnswerBytes = maxBytes;
        const Poll p = poll(sim.port, udpPort, limits);
        QCOMPARE(p.exchange.outcome, outcome);
        QVERIFY(p.exchange.playerList.isEmpty());
        // Within its deadline (generous for a loaded machine).
        QVERIFY2(p.ms < 3000, qPrintable(QString::number(p.ms)));
    }

    void nothingListening() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QByteArray port = QByteArray::number(closed.serverPort());
        closed.close();
        const Poll p = poll(port);
        QCOMPARE(p.exchange.outcome, TSQueryOutcome::SocketError);
        QCOMPARE(p.connecting, 1);
    }

    void abortEndsAHungPollPromptly() {
        SimProcess sim;
        QVERIFY(sim.startTs2(qEnvironmentVariable("TS2_SIM"), {"--mute", "si"}));
        std::atomic_bool abort{false};
        std::thread stopper([&abort] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            abort = true;
        });
        // The answer deadline is far away: only the abort can end it this early.
        const Poll p = poll(sim.port, QStringLiteral("8767"), TSQueryLimits{}, &abort);
        stopper.join();
        QCOMPARE(p.exchange.outcome, TSQueryOutcome::SocketError);
        QVERIFY2(p.ms < 2000, qPrintable(QString::number(p.ms)));
    }
};

QTEST_GUILESS_MAIN(TestTSExchange)
#include "tst_tsexchange.moc"
