// The hidden banner behind the team icons: presses counted per team against the counts shown,
// the banner's text and sound, and the counters' reset.
#include <QStringList>
#include <QTest>

#include "players/team_icon_banner.h"
#include "support/fake_platform.h"

using Team = TeamIconBanner::Team;

namespace {

// One press per letter: a = Allies, x = Axis, s = spectators.
QList<Team> presses(const QString& letters) {
    QList<Team> result;
    for (QChar c : letters) {
        result.append(c == QLatin1Char('a')   ? Team::Allies
                      : c == QLatin1Char('x') ? Team::Axis
                                              : Team::Spectators);
    }
    return result;
}

}  // namespace

class TestTeamIconBanner : public QObject {
    Q_OBJECT
private slots:
    void presses_data() {
        QTest::addColumn<QStringList>("counts");  // Allies, Axis, spectators as shown
        QTest::addColumn<QString>("sequence");
        // Index of the press that shows the banner, or -1.
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<QList<int>>("countersAfter");

        const QStringList twoOneNone = {"2", "1", "0"};
        QTest::newRow("Allies, Allies, Axis") << twoOneNone << "aax" << 2 << QList<int>{0, 0, 0};
        QTest::newRow("Axis first") << twoOneNone << "xaa" << 2 << QList<int>{0, 0, 0};
        QTest::newRow("Axis between") << twoOneNone << "axa" << 2 << QList<int>{0, 0, 0};
        // A press too many makes the sequence impossible until the counts change.
        QTest::newRow("third Allies press first")
            << twoOneNone << "aaax" << -1 << QList<int>{3, 1, 0};
        QTest::newRow("not all teams yet") << twoOneNone << "aa" << -1 << QList<int>{2, 0, 0};
        QTest::newRow("no players: never")
            << QStringList{"0", "0", "0"} << "axs" << -1 << QList<int>{1, 1, 1};
        QTest::newRow("spectators count too")
            << QStringList{"1", "0", "2"} << "sas" << 2 << QList<int>{0, 0, 0};
        QTest::newRow("counting starts again after the banner")
            << QStringList{"1", "0", "0"} << "ax" << 0 << QList<int>{0, 1, 0};
        // A counter that does not read as a number shows nothing; the press still counts.
        QTest::newRow("label not a number")
            << QStringList{"2", "one", "0"} << "aax" << -1 << QList<int>{2, 1, 0};
        QTest::newRow("empty label")
            << QStringList{"1", "", "0"} << "a" << -1 << QList<int>{1, 0, 0};
    }
    void presses() {
        QFETCH(QStringList, counts);
        QFETCH(QString, sequence);
        QFETCH(int, shownAt);
        QFETCH(QList<int>, countersAfter);

        FakePlatform platform;
        QStringList written;
        TeamIconBanner banner([&written](const QString& text) { written.append(text); });
        const QList<Team> teams = ::presses(sequence);
        for (qsizetype i = 0; i < teams.size(); ++i) {
            const bool shown = banner.iconPressed(teams[i], counts[0], counts[1], counts[2]);
            QCOMPARE(shown, i == shownAt);
        }
        QCOMPARE(written.size(), shownAt < 0 ? 0 : 1);
        QCOMPARE(platform.sounds.size(), written.size());
        QCOMPARE(
            (QList<int>{banner.AlliesIconClicks, banner.AxisIconClicks, banner.SpecIconClicks}),
            countersAfter);
    }

    // One text with its line feeds, a sound on the notification channel, without waiting.
    void bannerShownAndHeard() {
        FakePlatform platform;
        QStringList written;
        TeamIconBanner banner([&written](const QString& text) { written.append(text); });
        QVERIFY(banner.iconPressed(Team::Axis, QStringLiteral("0"), QStringLiteral("1"),
                                   QStringLiteral("0")));

        QCOMPARE(written, QStringList{TeamIconBanner::bannerText()});
        QCOMPARE(platform.sounds, QStringList{QStringLiteral("Sound/notify.wav")});
        QCOMPARE(platform.soundChannels, QList{Platform::SoundChannel::Notification});

        const QString text = written.first();
        QVERIFY(text.startsWith(QLatin1String("\n\n<")));
        QVERIFY(text.endsWith(QLatin1String(">\n\n")));
        const QStringList lines = text.mid(2, text.size() - 4).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 10);
        const QString dashes = QLatin1Char('<') + QString(77, QLatin1Char('-')) + QLatin1Char('>');
        QCOMPARE(lines.first(), dashes);
        QCOMPARE(lines.last(), dashes);
        QCOMPARE(lines[1], QStringLiteral("You have just found an "));
        for (int i = 2; i < 8; ++i) {
            QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(lines[i]));
            QVERIFY(lines[i].size() <= dashes.size());
        }
        QVERIFY(!lines[8].trimmed().isEmpty());
        // No colour code can slip into the console's drawing.
        QVERIFY(!text.contains(QLatin1Char('^')));
    }
};

QTEST_GUILESS_MAIN(TestTeamIconBanner)
#include "tst_teamiconbanner.moc"
