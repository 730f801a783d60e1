// The log search: terms, case, regular expressions, servers, dates, Windows-1252 bytes, CR LF,
// a file being written, days past midnight, long files, the lines around a hit, cancelling.
#include <QSignalSpy>
#include <QTest>

#include "history/log_search.h"
#include "log_fixture.h"

namespace {

const QString kAlpha = QStringLiteral("alpha@27960");
const QString kBeta = QStringLiteral("beta@27961");

// Gathers the hits in the order the scanner hands them over. The scans here run on the calling
// thread, so the list is complete once run() returns.
class CollectingSink : public LogScanner::Sink {
public:
    QList<LogHit> hits;
    void hit(LogHit&& hit) override { hits.append(std::move(hit)); }
    void progress(qint64, qint64) override {}
};

// Puts a hit into one text, so that date, time, server and line are compared in one go. A line
// without a stamp has an empty time, which leaves two bars side by side:
// 2024-05-02||alpha@27960|no stamp: alice was here.
QString describe(const LogHit& hit) {
    return hit.date.toString(Qt::ISODate) + u'|' + hit.time + u'|' + hit.server + u'|' + hit.line;
}

// Runs one search to its end on the calling thread. Summary and hits go out through the pointers
// when they are given; both are overwritten, so a caller can use the same variables for a second
// search.
QStringList scan(const LogSearchQuery& query, LogSearchSummary* summary = nullptr,
                 QList<LogHit>* hits = nullptr) {
    LogScanner scanner(query);
    CollectingSink sink;
    const std::atomic_bool abort{false};
    const LogSearchSummary result = scanner.run(sink, abort);
    if (summary) {
        *summary = result;
    }
    QStringList found;
    for (const LogHit& hit : std::as_const(sink.hits)) {
        found << describe(hit);
    }
    if (hits) {
        *hits = sink.hits;
    }
    return found;
}

}  // namespace

class TestLogSearch : public QObject {
    Q_OBJECT

private:
    // Written once in initTestCase() and only read afterwards. Tests that need other files make a
    // LogFixture of their own, since one more line here could change the expected hits of the
    // others.
    LogFixture fixture;
    // Sets the folder alone; the rest keeps the defaults of LogSearchQuery, which the tests take
    // as no limit on server or days and case ignored.
    LogSearchQuery baseQuery() const {
        LogSearchQuery query;
        query.logDir = fixture.logDir();
        return query;
    }

private slots:
    void initTestCase() {
        QVERIFY(fixture.dir.isValid());
        fixture.write(kAlpha, QStringLiteral("24-05-01"),
                      {QStringLiteral("[10:00:00] ZRK-KILL: Bob killed Alice with MP40"),
                       QStringLiteral("[10:00:05] ZRK-CHAT: Jörg: Grüße aus München"),
                       QStringLiteral("[10:01:00] ZRK-INFO: Alice disconnected")});
        fixture.write(kAlpha, QStringLiteral("24-05-02"),
                      {QStringLiteral("[09:00:00] ZRK-KILL: ALICE killed bob with Knife"),
                       QStringLiteral("[09:30:00] ZRK-CHAT: Œuvre complète"),
                       QStringLiteral("no stamp: alice was here")});
        // Still being written: the last line has no CR LF yet.
        fixture.write(kBeta, QStringLiteral("24-05-02"),
                      {QStringLiteral("[12:00:00] ZRK-KILL: Carl killed Alice with K43")},
                      "[12:00:01] ZRK-KILL: partial Alice li");
        // Not a daily log: left alone.
        fixture.write(kBeta, QStringLiteral("notes"), {QStringLiteral("Alice")});
    }

    void search_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");

        const QString kill1 = QStringLiteral(
            "2024-05-01|10:00:00|alpha@27960|[10:00:00] ZRK-KILL: Bob killed Alice with MP40");
        const QString gone1 = QStringLiteral(
            "2024-05-01|10:01:00|alpha@27960|[10:01:00] ZRK-INFO: Alice disconnected");
        const QString chat1 = QStringLiteral(
            "2024-05-01|10:00:05|alpha@27960|[10:00:05] ZRK-CHAT: Jörg: Grüße aus München");
        const QString kill2 = QStringLiteral(
            "2024-05-02|09:00:00|alpha@27960|[09:00:00] ZRK-KILL: ALICE killed bob with Knife");
        const QString chat2 =
            QStringLiteral("2024-05-02|09:30:00|alpha@27960|[09:30:00] ZRK-CHAT: Œuvre complète");
        const QString plain2 = QStringLiteral("2024-05-02||alpha@27960|no stamp: alice was here");
        const QString killB = QStringLiteral(
            "2024-05-02|12:00:00|beta@27961|[12:00:00] ZRK-KILL: Carl killed Alice with K43");

        // The name in three spellings gives five hits. The unfinished line in beta's file and the
        // line in notes hold Alice too and must not appear.
        QTest::newRow("any case") << "alice" << false << false << ""
                                  << ""
                                  << "" << QStringList{kill1, gone1, kill2, plain2, killB};
        // Only A-Z fold: the bytes beside them ('@', '[', '`', '{') stay what they are.
        QTest::newRow("any case, signs beside the letters")
            << "[10:00:05] zrk-chat" << false << false << ""
            << ""
            << "" << QStringList{chat1};
        // '{' is 0x7B and '[' is 0x5B, the same distance of 0x20 as between 'a' and 'A'. Folding
        // by that one bit alone would take them for equal and find the 10:00:05 line.
        QTest::newRow("any case, '{' is not '['") << "{10:00:05]" << false << false << ""
                                                  << ""
                                                  << "" << QStringList{};
        QTest::newRow("exact case") << "Alice" << true << false << ""
                                    << ""
                                    << "" << QStringList{kill1, gone1, killB};
        // Letters above ASCII fold as well: in Windows-1252 Ü is 0xDC and ü is 0xFC.
        QTest::newRow("umlauts in any case") << "MÜNCHEN" << false << false << ""
                                             << ""
                                             << "" << QStringList{chat1};
        // Œ is 0x8C and œ is 0x9C in Windows-1252, 0x10 apart, while È and è (0xC8 and 0xE8) are
        // 0x20 apart. One fixed distance for the letters beyond ASCII would miss this line.
        QTest::newRow("Windows-1252 only letters") << "œUVRE COMPLÈTE" << false << false << ""
                                                   << ""
                                                   << "" << QStringList{chat2};
        QTest::newRow("umlauts, exact case miss") << "münchen" << true << false << ""
                                                  << ""
                                                  << "" << QStringList{};
        QTest::newRow("one server") << "alice" << false << false << kBeta << ""
                                    << "" << QStringList{killB};
        // Both ends belong to the range, so the same date twice means that one day.
        QTest::newRow("one day") << "alice" << false << false << ""
                                 << "2024-05-02"
                                 << "2024-05-02" << QStringList{kill2, plain2, killB};
        QTest::newRow("up to a day") << "alice" << false << false << ""
                                     << ""
                                     << "2024-05-01" << QStringList{kill1, gone1};
        QTest::newRow("regex over stamp and kind")
            << R"(^\[10:0\d:\d\d\] ZRK-(KILL|INFO))" << true << true << ""
            << ""
            << "" << QStringList{kill1, gone1};
        // The $ has to match at the end of the text, with the CR LF out of the way; in gone1 and
        // kill2 the word stands last on the line.
        QTest::newRow("regex line end before CR LF")
            << "(disconnected|knife)$" << false << true << ""
            << ""
            << "" << QStringList{gone1, kill2};
        QTest::newRow("regex exact case") << "ALICE|Carl" << true << true << ""
                                          << ""
                                          << "" << QStringList{kill2, killB};
        // kill1 ends in MP40 and the next line starts with [10, and \s+ would match the CR LF
        // between them. A match must stay within one line, so nothing is found.
        QTest::newRow("regex never across lines") << R"(MP40\s+\[10)" << true << true << ""
                                                  << ""
                                                  << "" << QStringList{};
        // The text is in beta's file, but its line has no line end yet. Such a line can still
        // grow, and a hit would show only half of it.
        QTest::newRow("unfinished line left out") << "partial" << false << false << ""
                                                  << ""
                                                  << "" << QStringList{};
        // Ω has no byte in Windows-1252. The search ends with no hits and, as search() checks,
        // without an error.
        QTest::newRow("character no log can hold") << "Ω" << false << false << ""
                                                   << ""
                                                   << "" << QStringList{};
    }

    void search() {
        QFETCH(QString, term);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, regex);
        QFETCH(QString, server);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        LogSearchQuery query = baseQuery();
        query.term = term;
        query.caseSensitive = caseSensitive;
        query.regularExpression = regex;
        query.server = server;
        // An empty text gives an invalid QDate, which the query takes as an open end.
        query.from = QDate::fromString(from, Qt::ISODate);
        query.to = QDate::fromString(to, Qt::ISODate);
        LogSearchSummary summary;
        QCOMPARE(scan(query, &summary), expected);
        QVERIFY(summary.error.isEmpty());
        QCOMPARE(summary.hits, expected.size());
    }

    // A line holding the term twice is one hit and counts once towards the limit.
    void termTwiceInALine_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("regex");
        QTest::newRow("exact case") << "alice" << true << false;
        QTest::newRow("any case") << "ALICE" << false << false;
        QTest::newRow("regular expression") << "a.ice" << true << true;
    }
    void termTwiceInALine() {
        QFETCH(QString, term);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, regex);
        LogFixture twice;
        QVERIFY(twice.dir.isValid());
        // The term stands in these lines two, one and three times: six finds, but three hits.
        const QStringList lines{QStringLiteral("[10:00:00] alice met alice"),
                                QStringLiteral("[10:00:01] alice again"),
                                QStringLiteral("[10:00:02] alice, alice and alice")};
        twice.write(kAlpha, QStringLiteral("24-05-01"), lines);
        LogSearchQuery query;
        query.logDir = twice.logDir();
        query.term = term;
        query.caseSensitive = caseSensitive;
        query.regularExpression = regex;
        QList<LogHit> hits;
        LogSearchSummary summary;
        scan(query, &summary, &hits);
        QCOMPARE(hits.size(), 3);
        QCOMPARE(summary.hits, 3);
        QVERIFY(!summary.limitReached);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(hits.at(i).line, lines.at(i));
        }
        // Counting finds would use up a limit of 2 within the first line, and the second hit would
        // be missing.
        query.maxHits = 2;
        scan(query, &summary, &hits);
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits.at(1).line, lines.at(1));
        QCOMPARE(summary.hits, 2);
        QVERIFY(summary.limitReached);
    }

    // An expression that does not compile is reported in the summary's error; run() still returns,
    // with no hits. Only a piece of the message is checked.
    void badRegularExpression() {
        LogSearchQuery query = baseQuery();
        query.term = QStringLiteral("(unclosed");
        query.regularExpression = true;
        LogSearchSummary summary;
        QCOMPARE(scan(query, &summary), QStringList{});
        QVERIFY(summary.error.contains(QStringLiteral("not valid")));
    }

    void serversAreTheFolders() {
        QCOMPARE(logfiles::servers(fixture.logDir()), (QStringList{kAlpha, kBeta}));
    }

    // A connection past midnight goes on writing the file of the day it began.
    void linesPastMidnight() {
        LogFixture late;
        // The stamp falls from 23:59:50 to 00:00:10, which marks the new day; the lines after it
        // belong to 2 May although the file is named 24-05-01. The time given last, 2 May 02:00,
        // agrees with the last stamp.
        late.write(kAlpha, QStringLiteral("24-05-01"),
                   {QStringLiteral("[23:59:50] kill one"), QStringLiteral("[00:00:10] kill two"),
                    QStringLiteral("[01:00:00] quiet"), QStringLiteral("[02:00:00] kill three")},
                   {}, QDateTime(QDate(2024, 5, 2), QTime(2, 0)));
        LogSearchQuery query;
        query.logDir = late.logDir();
        query.term = QStringLiteral("kill");
        QCOMPARE(
            scan(query),
            (QStringList{QStringLiteral("2024-05-01|23:59:50|alpha@27960|[23:59:50] kill one"),
                         QStringLiteral("2024-05-02|00:00:10|alpha@27960|[00:00:10] kill two"),
                         QStringLiteral("2024-05-02|02:00:00|alpha@27960|[02:00:00] kill three")}));
        // The file of 1 May has to be read although the range starts a day later, and its first
        // line is then left out by its own date. Picking files by name alone would lose both hits.
        query.from = QDate(2024, 5, 2);
        QCOMPARE(scan(query).size(), 2);
    }

    // Many blocks, lines across block ends, and one line longer than a block.
    void longFiles() {
        LogFixture big;
        QStringList lines;
        // Each thousandth line ends in needle: 999, 1999 and so on up to 119999, which makes 120.
        // The minute moves on after 2000 lines, so the stamps stay within hour 11: 119999 / 2000
        // is 59.
        for (int i = 0; i < 120000; ++i) {
            lines << QStringLiteral("[11:%1:%2] line %3 %4")
                         .arg(i / 2000 % 60, 2, 10, QLatin1Char('0'))
                         .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(i)
                         .arg(i % 1000 == 999 ? QStringLiteral("needle") : QStringLiteral("hay"));
        }
        lines.insert(60000, QStringLiteral("[11:30:00] ") + QString(LogScanner::kBlockSize, u'x') +
                                QStringLiteral(" needle at the end"));
        big.write(kAlpha, QStringLiteral("24-06-01"), lines);
        LogSearchQuery query;
        query.logDir = big.logDir();
        query.term = QStringLiteral("NEEDLE");
        QList<LogHit> hits;
        LogSearchSummary summary;
        scan(query, &summary, &hits);
        QCOMPARE(summary.hits, 121);
        for (const LogHit& hit : std::as_const(hits)) {
            // The offset leads back to the very line.
            const LogContext context = readLogContext(hit.path, hit.offset, 2, 2);
            QVERIFY(context.hitIndex >= 0);
            QCOMPARE(context.lines.at(context.hitIndex), hit.line);
            QVERIFY(hit.line.endsWith(QLatin1String("needle")) ||
                    hit.line.endsWith(QLatin1String("needle at the end")));
        }
        query.maxHits = 50;
        scan(query, &summary);
        QCOMPARE(summary.hits, 50);
        QVERIFY(summary.limitReached);
    }

    void linesAroundAHit_data() {
        QTest::addColumn<int>("hitLine");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("hitIndex");
        QTest::newRow("middle") << 5 << 2 << 2 << QStringList{"l3", "l4", "l5", "l6", "l7"} << 2;
        QTest::newRow("first line") << 0 << 3 << 1 << QStringList{"l0", "l1"} << 0;
        QTest::newRow("last line") << 9 << 1 << 5 << QStringList{"l8", "l9"} << 1;
    }

    void linesAroundAHit() {
        QFETCH(int, hitLine);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QStringList, expected);
        QFETCH(int, hitIndex);
        LogFixture ten;
        QStringList lines;
        for (int i = 0; i < 10; ++i) {
            lines << QStringLiteral("l%1").arg(i);
        }
        const QString path = ten.write(kAlpha, QStringLiteral("24-06-01"), lines);
        const LogContext context = readLogContext(path, 4LL * hitLine, before, after);
        QCOMPARE(context.lines, expected);
        QCOMPARE(context.hitIndex, hitIndex);
    }

    void onTheWorker() {
        LogSearch search;
        QSignalSpy hits(&search, &LogSearch::hitsFound);
        QSignalSpy finished(&search, &LogSearch::finished);
        LogSearchQuery query = baseQuery();
        query.term = QStringLiteral("alice");
        search.start(query);
        QVERIFY(search.running());
        // The result comes in through the event loop, which runs inside wait(); that is why
        // running() is still true just above.
        QVERIFY(finished.wait(10000));
        int count = 0;
        // The hits come in batches, and how many there are is not fixed, so the sizes are added
        // up.
        for (const QList<QVariant>& batch : std::as_const(hits)) {
            count += static_cast<int>(batch.at(0).value<QList<LogHit>>().size());
        }
        QCOMPARE(count, 5);
        const auto summary = finished.at(0).at(0).value<LogSearchSummary>();
        QCOMPARE(summary.hits, 5);
        QVERIFY(!summary.cancelled);
        QVERIFY(!search.running());
    }

    // A cancelled search reports at once; nothing of it arrives later.
    void cancel() {
        LogSearch search;
        QSignalSpy hits(&search, &LogSearch::hitsFound);
        QSignalSpy finished(&search, &LogSearch::finished);
        LogSearchQuery query = baseQuery();
        query.term = QStringLiteral("alice");
        search.start(query);
        // No event loop runs between start() and here, so nothing of the first search has been
        // delivered yet. cancel() has to emit finished itself before it returns, which the count
        // of 1 straight after it shows.
        search.cancel();
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(0).value<LogSearchSummary>().cancelled);
        QVERIFY(!search.running());
        // A term with a single hit, in beta's file. Leftovers of the cancelled search for alice
        // would show up as a further batch or a larger one.
        query.term = QStringLiteral("Carl");
        search.start(query);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.size(), 2);
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.at(0).at(0).value<QList<LogHit>>().size(), 1);

        // The flag is looked at before any file is read.
        LogScanner scanner(query);
        CollectingSink sink;
        // Set before the run begins. The query would find Carl, so the empty sink comes from the
        // flag and not from the term.
        const std::atomic_bool abort{true};
        const LogSearchSummary summary = scanner.run(sink, abort);
        QVERIFY(summary.cancelled);
        QVERIFY(sink.hits.isEmpty());
    }
};

// Starts without a GUI application; the moc file is included below because the class with Q_OBJECT
// is declared in this source file.
QTEST_GUILESS_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
