// Alert terms tried on past logs: counts per term by the live rule (case, empty terms, the stamp
// left out), the days tried, the examples kept, cancelling.
#include <QSignalSpy>
#include <QTest>

#include "history/past_log_trial.h"
#include "log_fixture.h"

namespace {

// Writes the result as term=count, in the result's own order, so one comparison covers the terms
// kept, their order and their counts.
QStringList counts(const PastLogTrialResult& result) {
    QStringList out;
    for (const TrialTerm& term : result.terms) {
        out << term.term + u'=' + QString::number(term.count);
    }
    return out;
}

}  // namespace

class TestPastLogTrial : public QObject {
    Q_OBJECT

private:
    LogFixture fixture;
    // A fixed day instead of the clock: the seven days tried are 4 to 10 May, today included.
    const QDate today{2024, 5, 10};

    PastLogTrialQuery query(const QString& terms, bool caseSensitive) const {
        PastLogTrialQuery q;
        q.logDir = fixture.logDir();
        q.terms = terms;
        q.caseSensitive = caseSensitive;
        q.today = today;
        return q;
    }

private slots:
    void initTestCase() {
        QVERIFY(fixture.dir.isValid());
        fixture.write(QStringLiteral("alpha@27960"), QStringLiteral("24-05-10"),
                      {QStringLiteral("[10:00:00] Player uses AIMBOT"),
                       QStringLiteral("[10:00:01] someone says cheat"),
                       QStringLiteral("[10:00:02] nothing here")});
        // The first of the seven days.
        fixture.write(QStringLiteral("beta@27961"), QStringLiteral("24-05-04"),
                      {QStringLiteral("[11:00:00] aimbot and Cheat in one"),
                       QStringLiteral("no stamp: aimbot")});
        // One day too old.
        fixture.write(QStringLiteral("beta@27961"), QStringLiteral("24-05-03"),
                      {QStringLiteral("[11:00:00] aimbot cheat")});
    }

    void counting_data() {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QStringList>("expected");
        // aimbot is found in three lines: as AIMBOT, beside Cheat and in the line without a stamp.
        // With exact case AIMBOT and Cheat drop out, which takes one from each count.
        QTest::newRow("any case") << "cheat, aimbot" << false << QStringList{"cheat=2", "aimbot=3"};
        QTest::newRow("exact case")
            << "cheat, aimbot" << true << QStringList{"cheat=1", "aimbot=2"};
        // The stamp is put in front after the live check: a time never fires.
        QTest::newRow("time of day")
            << "10:00, 11:00" << false << QStringList{"10:00=0", "11:00=0"};
        // Terms are trimmed and blank ones dropped. The same term listed twice gives one entry,
        // but each listing adds its three lines: 2 * 3 = 6.
        QTest::newRow("empty terms skipped, twice counts twice")
            << "aimbot,, aimbot ," << false << QStringList{"aimbot=6"};
        QTest::newRow("nothing to try") << " , " << false << QStringList{};
    }

    void counting() {
        QFETCH(QString, terms);
        QFETCH(bool, caseSensitive);
        QFETCH(QStringList, expected);
        const std::atomic_bool abort{false};
        const PastLogTrialResult result = pastlogs::run(query(terms, caseSensitive), abort);
        QCOMPARE(counts(result), expected);
        // The three lines of 10 May and the two of 4 May; the file of 3 May is not counted. Lines
        // are counted whether or not a term is in them, as the time of day row shows.
        if (!expected.isEmpty()) {
            QCOMPARE(result.files, 2);
            QCOMPARE(result.lines, 5);
        }
    }

    void examplesAreTheLatest() {
        LogFixture many;
        QStringList lines;
        for (int i = 0; i < 8; ++i) {
            // One arg() fills both %1, so i = 3 gives [12:00:03] noisy 3.
            lines << QStringLiteral("[12:00:0%1] noisy %1").arg(i);
        }
        many.write(QStringLiteral("alpha@27960"), QStringLiteral("24-05-09"), lines);
        // today stays at 10 May, so the file of 9 May lies within the days tried.
        PastLogTrialQuery q = query(QStringLiteral("noisy"), true);
        q.logDir = many.logDir();
        const std::atomic_bool abort{false};
        const PastLogTrialResult result = pastlogs::run(q, abort);
        QCOMPARE(result.terms.size(), 1);
        QCOMPARE(result.terms.at(0).count, 8);
        QStringList examples;
        for (const TrialExample& example : result.terms.at(0).examples) {
            QCOMPARE(example.date, QDate(2024, 5, 9));
            QCOMPARE(example.server, QStringLiteral("alpha@27960"));
            examples << example.line;
        }
        // All eight lines are counted, but only the last five are kept, the oldest of them first.
        QCOMPARE(examples,
                 (QStringList{"[12:00:03] noisy 3", "[12:00:04] noisy 4", "[12:00:05] noisy 5",
                              "[12:00:06] noisy 6", "[12:00:07] noisy 7"}));
    }

    void onTheWorkerAndCancelled() {
        PastLogTrial trial;
        QSignalSpy finished(&trial, &PastLogTrial::finished);
        trial.start(query(QStringLiteral("aimbot"), false));
        // cancel() reports before it returns, with no event loop run in between. The second start
        // then shows that the same object can be used again.
        trial.cancel();
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(0).value<PastLogTrialResult>().cancelled);
        trial.start(query(QStringLiteral("aimbot"), false));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.size(), 2);
        // Index 1 is the second run; index 0 still holds the cancelled one.
        const auto result = finished.at(1).at(0).value<PastLogTrialResult>();
        QVERIFY(!result.cancelled);
        QCOMPARE(counts(result), QStringList{"aimbot=3"});
    }
};

QTEST_GUILESS_MAIN(TestPastLogTrial)
#include "tst_pastlogtrial.moc"
