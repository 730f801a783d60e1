// The automation's pattern set with its literal prefilter: which pattern lists get a prefilter,
// which lines it lets through to the scan, and that the set finds what each pattern alone finds
// however the prefilter judged the line (letter case, characters beyond ASCII that fold onto
// ASCII letters, the ends of the line and of its sixteen-byte blocks, long lines).
#include <QTest>

#include "automation/literal_prefilter.h"
#include "automation/pattern_set.h"

namespace {

// The prefilter is built from UTF-8 bytes, which toStdString delivers, so a letter such as ä
// counts as two bytes that are not ASCII.
std::vector<std::string> utf8List(const QStringList& patterns) {
    std::vector<std::string> out;
    for (const QString& p : patterns) {
        out.push_back(p.toStdString());
    }
    return out;
}

// Words that share no three letters in a row: each needs an anchor of its own.
QStringList words(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        // Each pattern has just three literal characters, q00, q01 and so on, so no two can share
        // an anchor and the count of patterns is the count of anchors.
        out << QStringLiteral("(?i)\\bq%1\\b").arg(i, 2, 10, QLatin1Char('0'));
    }
    return out;
}

}  // namespace

class TestPatternSet : public QObject {
    Q_OBJECT
private slots:
    void prefilter_data() {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<int>("anchors");  // 0: no prefilter
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("passes");

        // Three patterns but two anchors: the first two have "badword" in common and are served by
        // one, "bridge" needs the other.
        const QStringList shared{QStringLiteral("(?i)\\bbadword1\\b"),
                                 QStringLiteral("(?i)\\bbadword2\\b"),
                                 QStringLiteral("(?i)\\bbridge\\b")};
        QTest::newRow("shared prefix, clean line")
            << shared << 2 << QStringLiteral("Player^7: nice shot on the tower") << false;
        // Passes although no pattern matches: the prefilter looks only for the anchor, in any
        // letter case, and leaves the decision to the scan.
        QTest::newRow("shared prefix, anchor in capitals")
            << shared << 2 << QStringLiteral("Player: BADWORD7 is not a rule") << true;
        QTest::newRow("beyond ASCII elsewhere, clean")
            << shared << 2 << QStringLiteral("Jörg ß: schön") << false;
        // U+212A folds to k when case is ignored, but is three bytes in UTF-8. A plain search for
        // ASCII letters would miss it and lose a real match, so the line has to be let through.
        QTest::newRow("Kelvin sign passes")
            << QStringList{QStringLiteral("(?i)kick")} << 1 << QStringLiteral("\u212Aick") << true;
        QTest::newRow("long s passes") << QStringList{QStringLiteral("(?i)\\bsex\\b")} << 1
                                       << QStringLiteral("\u017Fex") << true;
        QTest::newRow("shorter than an anchor")
            << QStringList{QStringLiteral("cheat")} << 1 << QStringLiteral("ch") << false;
        // One pattern without a fixed literal is enough to give up the prefilter for the whole
        // list, since it could match lines that contain no anchor. Without a prefilter every line
        // passes.
        QTest::newRow("digits need no literal")
            << QStringList{QStringLiteral("cheat"), QStringLiteral("\\d+")} << 0
            << QStringLiteral("hello") << true;
        QTest::newRow("any character needs no literal")
            << QStringList{QStringLiteral(".")} << 0 << QStringLiteral("hello") << true;
        QTest::newRow("no three ASCII bytes in a row")
            << QStringList{QStringLiteral("äöü")} << 0 << QStringLiteral("hello") << true;
        // The ä is left out of the anchor, but the "rger" after it still has the three ASCII bytes
        // needed.
        QTest::newRow("ASCII part of a wider literal")
            << QStringList{QStringLiteral("(?i)ärger")} << 1 << QStringLiteral("hello") << false;
        const QStringList hacks{QStringLiteral("(?i)wallhack"), QStringLiteral("(?i)speedhack"),
                                QStringLiteral("(?i)aimbot")};
        // "wallhack" and "speedhack" share an anchor from their common part and "aimbot" has its
        // own, hence two for three patterns.
        QTest::newRow("words sharing a part share an anchor")
            << hacks << 2 << QStringLiteral("you SPEEDHACK") << true;
        QTest::newRow("shared anchors, clean line")
            << hacks << 2 << QStringLiteral("nice shot") << false;
        // One more than the limit drops the prefilter altogether, and the set then scans every
        // line; the row below stays exactly at the limit and keeps it.
        QTest::newRow("too many anchors")
            << words(LiteralPrefilter::kMaxAnchors + 1) << 0 << QStringLiteral("hello") << true;
        QTest::newRow("as many anchors as allowed")
            << words(LiteralPrefilter::kMaxAnchors) << LiteralPrefilter::kMaxAnchors
            << QStringLiteral("hello") << false;
    }
    // A line let through needlessly costs only a scan, while one held back wrongly loses a match,
    // so false is expected only where no pattern can match.
    void prefilter() {
        QFETCH(QStringList, patterns);
        QFETCH(int, anchors);
        QFETCH(QString, line);
        QFETCH(bool, passes);
        LiteralPrefilter filter;
        QCOMPARE(filter.build(utf8List(patterns)), anchors > 0);
        QCOMPARE(filter.anchorCount(), anchors);
        QCOMPARE(filter.mayMatch(line.toStdString()), passes);
    }

    void match_data() {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("found");

        const QStringList two{QStringLiteral("(?i)cheat"), QStringLiteral("(?i)\\bhack\\b")};
        QTest::newRow("none") << two << QStringLiteral("hello world") << QList<int>{};
        // The result lists the patterns by the order they were added, not by their place in the
        // line: HACK comes first here, yet the list is 0, 1.
        QTest::newRow("both, any case")
            << two << QStringLiteral("HACK and ChEaT") << QList<int>{0, 1};
        QTest::newRow("at the line's end") << two << QStringLiteral("you cheat") << QList<int>{0};
        QTest::newRow("only the anchor") << two << QStringLiteral("che") << QList<int>{};
        // After 14 characters the word takes bytes 14 to 18, across the border between the first
        // two blocks of sixteen.
        QTest::newRow("across a block's edge")
            << two << QString(14, QLatin1Char('x')) + QStringLiteral("cheat") << QList<int>{0};
        // The line is 45 bytes long: two whole blocks and 13 bytes more. The word sits in bytes 40
        // to 44, so it is found only if the remainder is searched too.
        QTest::newRow("in the last bytes after whole blocks")
            << two << QString(40, QLatin1Char('x')) + QStringLiteral("cheat") << QList<int>{0};
        QTest::newRow("beyond ASCII before it")
            << two << QStringLiteral("Jörg: du cheatest") << QList<int>{0};
        QTest::newRow("Kelvin sign") << QStringList{QStringLiteral("(?i)kick")}
                                     << QStringLiteral("\u212Aick him") << QList<int>{0};
        QTest::newRow("long s") << QStringList{QStringLiteral("(?i)sex")}
                                << QStringLiteral("\u017Fex") << QList<int>{0};
        QTest::newRow("wider literal in capitals")
            << QStringList{QStringLiteral("(?i)ärger")} << QStringLiteral("ÄRGER") << QList<int>{0};
        QTest::newRow("a long line")
            << two << QString(5000, QLatin1Char('x')) + QStringLiteral(" cheat") << QList<int>{0};
        // The digits rule out a prefilter, so the line is scanned although it lacks "cheat", and
        // only the second pattern, index 1, is found.
        QTest::newRow("a pattern without literal")
            << QStringList{QStringLiteral("cheat"), QStringLiteral("\\d{3}")}
            << QStringLiteral("code 123") << QList<int>{1};
    }
    void match() {
        QFETCH(QStringList, patterns);
        QFETCH(QString, line);
        QFETCH(QList<int>, found);
        PatternSet set;
        for (const QString& p : patterns) {
            // A negative result means that the pattern was refused; the others are its index,
            // which is what match reports.
            QVERIFY(set.add(p) >= 0);
        }
        // Has to come after the last add and before the first match.
        QVERIFY(set.compile());
        Utf8Text text;
        QList<int> out;
        set.match(text.set(line), out);
        QCOMPARE(out, found);
    }
};

QTEST_GUILESS_MAIN(TestPatternSet)
#include "tst_patternset.moc"
