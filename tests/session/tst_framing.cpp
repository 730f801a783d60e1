// Line framing: the same lines must come out however the stream is cut into reads.
#include <QRandomGenerator>
#include <QTest>

#include "session/line_framer.h"

using Lines = QList<QByteArray>;

namespace {

// Pushes byte streams through a LineFramer in differently sized reads and checks the lines, the
// held tail and the overflow flag. This helper keeps one framer for all chunks of a call, so a
// line or escape begun in one chunk can be finished in the next. The split tests take the result
// of a single unsplit feed as their reference, and wholeStream() pins down what such a feed must
// give. Tests that look at the held tail or the overflow flag drive a framer directly.
Lines feedAll(const QList<QByteArray>& chunks) {
    LineFramer framer;
    Lines out;
    for (const QByteArray& chunk : chunks) {
        out += framer.feed(chunk);
    }
    return out;
}

}  // namespace

class TestFraming : public QObject {
    Q_OBJECT
private slots:
    void wholeStream_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QByteArray>("pending");

        QTest::newRow("two lines") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"} << QByteArray();
        QTest::newRow("empty line kept")
            << QByteArray("a\r\n\r\nb\r\n") << Lines{"a", "", "b"} << QByteArray();
        // Only the CR directly before the LF belongs to the line end; an earlier one is content,
        // so the first line comes out as "a" plus CR.
        QTest::newRow("CR before CR LF stays")
            << QByteArray("a\r\r\nb\r\n") << Lines{"a\r", "b"} << QByteArray();
        QTest::newRow("tail held") << QByteArray("a\r\nhalf") << Lines{"a"} << QByteArray("half");
        QTest::newRow("lone LF is not a line end")
            << QByteArray("a\nb\r\n") << Lines{"a\nb"} << QByteArray();
        // The LF is removed at the very start of the stream only. The second line begins with one
        // too and keeps it.
        QTest::newRow("first line loses a leading LF")
            << QByteArray("\nfirst\r\n\nsecond\r\n") << Lines{"first", "\nsecond"} << QByteArray();
        // The expected literal is split after \xDF because the "e" that follows is a hex digit and
        // would otherwise be read as part of the escape.
        QTest::newRow("escapes") << QByteArray("Gr=FC=DFe=20an=E4=F6\r\n")
                                 << Lines{"Gr\xFC\xDF" "e an\xE4\xF6"} << QByteArray();
        QTest::newRow("lower-case and other escapes stay")
            << QByteArray("=fc =df =3D =2 =\r\n") << Lines{"=fc =df =3D =2 ="} << QByteArray();
        QTest::newRow("escape at line end")
            << QByteArray("x=20\r\n") << Lines{"x "} << QByteArray();
    }
    void wholeStream() {
        QFETCH(QByteArray, stream);
        QFETCH(Lines, lines);
        QFETCH(QByteArray, pending);
        LineFramer framer;
        QCOMPARE(framer.feed(stream), lines);
        QCOMPARE(framer.pending(), pending);
    }

    // Every cut into two reads, including inside CR LF and inside an escape.
    void everySplitPoint() {
        // The stream gives four lines: one with an escape, an empty one, one that ends in a CR,
        // and one with two escapes side by side.
        const QByteArray stream("ZRK-CHAT: M=FCller: hi\r\n\r\nZRK-KILL: a\r\r\nx=DF=20y\r\n");
        const Lines expected = feedAll({stream});
        QCOMPARE(expected.size(), 4);
        // Both ends are included, so the first and the last round each feed one empty chunk, which
        // must change nothing.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            QCOMPARE(feedAll({stream.left(cut), stream.mid(cut)}), expected);
        }
    }

    void randomChunks() {
        QByteArray stream;
        for (int i = 0; i < 200; ++i) {
            stream += "ZRK-INFO: line " + QByteArray::number(i) + " =E4=20end\r\n";
            if (i % 17 == 0) {
                stream += "\r\n";
            }
        }
        const Lines expected = feedAll({stream});
        // The global generator cannot be given a seed, so the cuts differ from run to run and a
        // failure may not come back on the next one.
        auto* rng = QRandomGenerator::global();
        for (int round = 0; round < 50; ++round) {
            QList<QByteArray> chunks;
            for (qsizetype pos = 0; pos < stream.size();) {
                // bounded(40) yields 0 to 39, so a piece has 1 to 40 bytes. The added 1 keeps the
                // loop moving; mid() shortens the last piece by itself.
                const qsizetype len = 1 + rng->bounded(40);
                chunks << stream.mid(pos, len);
                pos += len;
            }
            QCOMPARE(feedAll(chunks), expected);
        }
    }

    // A chunk that does not end in CR LF must not hold back the complete lines in it.
    void completeLinesNotHeld() {
        LineFramer framer;
        QCOMPARE(framer.feed("one\r\ntwo\r\nthr"), (Lines{"one", "two"}));
        // A CR at the end of a read may be the first half of a line end, so the line waits until
        // the next read settles it.
        QCOMPARE(framer.feed("ee\r"), Lines{});
        QCOMPARE(framer.feed("\n"), Lines{"three"});
    }

    void overflowDropsTail() {
        LineFramer framer;
        // The finished line "ok" does not count towards the limit. The tail alone is one byte
        // short of it, and the single "y" below reaches it.
        const QByteArray big(LineFramer::kMaxPendingBytes - 1, 'x');
        QCOMPARE(framer.feed("ok\r\n" + big), Lines{"ok"});
        QVERIFY(!framer.overflowed());
        QCOMPARE(framer.feed("y"), Lines{});
        QVERIFY(framer.overflowed());
        QVERIFY(framer.pending().isEmpty());
    }

    // A line of 1 MiB is refused whether it arrives finished in one read or in pieces; one byte
    // less is still a line.
    void longLines_data() {
        QTest::addColumn<qsizetype>("length");
        // A step of 0 means the whole stream in one read. With 65536 a line of 1 MiB is spread
        // over more than sixteen reads.
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("refused");
        const qsizetype cap = LineFramer::kMaxPendingBytes;
        QTest::newRow("1 MiB in one read") << cap << 0 << true;
        QTest::newRow("1 MiB in pieces") << cap << 65536 << true;
        QTest::newRow("2 MiB in one read") << 2 * cap << 0 << true;
        QTest::newRow("just under, one read") << cap - 1 << 0 << false;
        QTest::newRow("just under, in pieces") << cap - 1 << 65536 << false;
    }
    void longLines() {
        QFETCH(qsizetype, length);
        QFETCH(int, step);
        QFETCH(bool, refused);
        const QByteArray stream = "before\r\n" + QByteArray(length, 'x') + "\r\nafter\r\n";
        LineFramer framer;
        Lines lines;
        const qsizetype piece = step > 0 ? step : stream.size();
        // Feeding stops at the overflow, as the rest of a refused line has no beginning any more.
        for (qsizetype pos = 0; pos < stream.size() && !framer.overflowed(); pos += piece) {
            lines += framer.feed(stream.mid(pos, piece));
        }
        QCOMPARE(framer.overflowed(), refused);
        if (refused) {
            // Lines completed ahead of the refused one are still delivered, but "after" must not
            // appear.
            QCOMPARE(lines, Lines{"before"});
            QVERIFY(framer.pending().isEmpty());
        } else {
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.last(), QByteArray("after"));
        }
    }

    void pendingHandedBackAtEnd() {
        LineFramer framer;
        // The unfinished tail is decoded when it is taken, so =FC comes back as one byte. Taking
        // it also empties the framer.
        framer.feed("done\r\npart=FC");
        QCOMPARE(framer.takePending(), Lines{"part\xFC"});
        QCOMPARE(framer.takePending(), Lines{});
        // A fresh stream again: its first line loses a leading LF.
        QCOMPARE(framer.feed("\nnext\r\n"), Lines{"next"});
    }
};

QTEST_GUILESS_MAIN(TestFraming)
#include "tst_framing.moc"
