// The console on screen: text held and trimmed, colours painted, following the tail, find,
// mouse selection, scrolling and keys.
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "console/console_widget_widgets.h"

namespace {

// The alpha byte is set because these are compared with colours that Qt returns as opaque values.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSilver = 0xFFC0C0C0;
// Turns text columns into pixel positions for mouse points and pixel counts; if the view's margin
// changes, this must change with it.
constexpr int kMargin = 2;  // the view's left text margin

// Gives the whole text one black run. An empty text gets no run at all instead of one of length
// zero.
ConsoleLine plain(const QString& text) {
    return ConsoleLine{
        text, text.isEmpty() ? QList<ColorRun>{} : QList<ColorRun>{{0, text.size(), kBlack}}};
}

// Always nine characters for numbers up to 9999, ten with the line break. Line i of a view filled
// from 0 therefore starts at offset 10 * i, and the limits and offsets in the tests are worked out
// from that.
QString numbered(int i) {
    return QStringLiteral("line %1").arg(i, 4, 10, QLatin1Char('0'));
}

// Column positions are computed as a multiple of one character's width, which holds only for a
// font of fixed pitch.
QString fixedFamily() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// A shown view with a known font and size; `rows` full text rows tall when given.
struct Shown {
    std::unique_ptr<ConsoleWidget> view;
    QFont font;

    // The look is set before the size, since the height is computed from the row height of the
    // same font. The extra half row gives some slack without making room for another full row.
    explicit Shown(int width = 400, int rows = 10, qsizetype limit = ConsoleView::kTextLimit,
                   int pointSize = 10) {
        view = std::make_unique<ConsoleWidget>(nullptr, limit);
        view->setLook(fixedFamily(), pointSize, kBlack, kSilver);
        font = QFont(fixedFamily(), pointSize);
        const int rowHeight = QFontMetrics(font, view->viewport()).lineSpacing();
        view->resize(width, rows * rowHeight + rowHeight / 2);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Adds the lines numbered `from` to `from + count - 1` and settles once at the end, so the
    // view sees them as one burst.
    void append(int from, int count) {
        for (int i = from; i < from + count; ++i) {
            view->appendLine(plain(numbered(i)));
        }
        settle();
    }

    // Runs the coalesced scroll-bar update and repaint of this turn.
    void settle() { QCoreApplication::processEvents(); }

    // An index outside the text gives an empty string, so a wrong line number fails a comparison
    // instead of crashing.
    QString lineAt(int index) const {
        return view->plainText().split(QLatin1Char('\n')).value(index);
    }
    QString topLine() const { return lineAt(view->firstVisibleLine()); }
    // Full rows in the view, measured as the view itself counts them at the bottom.
    int rows() const { return view->lineCount() - view->firstVisibleLine(); }
    int rowHeight() const { return QFontMetrics(font, view->viewport()).lineSpacing(); }
    int charWidth() const {
        return QFontMetrics(font, view->viewport()).horizontalAdvance(QLatin1Char('M'));
    }
    // The point is halfway down the row and one pixel right of the column's left edge, so a press
    // lands before that character and not after it. The row counts from the top of the viewport,
    // not from the first line held.
    QPoint at(int row, int column) const {
        return QPoint(kMargin + column * charWidth() + 1, row * rowHeight() + rowHeight() / 2);
    }
};

}  // namespace

// Each test builds its own view, so scroll position, selection and text do not pass from one to
// the next. A slot whose name ends in _data supplies the rows for the slot without that ending.
class TestConsoleWidget : public QObject {
    Q_OBJECT
private slots:
    void holdsText_data() {
        QTest::addColumn<QList<ConsoleLine>>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QList<ConsoleLine>{} << QString();
        QTest::newRow("one line") << QList<ConsoleLine>{plain("abc")} << "abc";
        QTest::newRow("empty line between")
            << QList<ConsoleLine>{plain("a"), plain(""), plain("bc")} << "a\n\nbc";
        // A run is a start and a length. The first covers -5 to 1, so only x and y are left of it;
        // the second reaches far past z; the third begins after the text and colours nothing.
        QTest::newRow("runs outside the text are clipped")
            << QList<ConsoleLine>{ConsoleLine{"xyz",
                                              {{-5, 7, kBlack}, {2, 99, kSilver}, {8, 1, kBlack}}}}
            << "xyz";
        QTest::newRow("no runs") << QList<ConsoleLine>{ConsoleLine{"bare", {}}} << "bare";
    }
    void holdsText() {
        QFETCH(QList<ConsoleLine>, lines);
        QFETCH(QString, text);
        Shown shown;
        for (const ConsoleLine& line : lines) {
            shown.view->appendLine(line);
        }
        shown.settle();
        QCOMPARE(shown.view->plainText(), text);
        // Breaks count only between lines: "a", "" and "bc" make five characters, with none after
        // the last line.
        QCOMPARE(shown.view->characterCount(), text.size());
        QCOMPARE(shown.view->lineCount(), lines.size());
        shown.view->grab();  // paints every line, bad runs included
    }

    void paintsRunsInTheirColours_data() {
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("second");
        QTest::newRow("red, blue on silver") << kSilver << qRgb(255, 0, 0) << qRgb(0, 0, 255);
        // Colours without an alpha byte must paint as solid ones. Read as fully transparent, they
        // would leave no pixels to count.
        QTest::newRow("without alpha byte") << QRgb(0xC0C0C0) << QRgb(0x00FF00) << QRgb(0xFF00FF);
        QTest::newRow("yellow, aqua on black") << kBlack << qRgb(255, 255, 0) << qRgb(0, 255, 255);
    }
    void paintsRunsInTheirColours() {
        QFETCH(QRgb, background);
        QFETCH(QRgb, first);
        QFETCH(QRgb, second);
        // At 24 points the strokes are thick enough to hold pixels of the pure colour; in small
        // text, smoothed edges could leave hardly any. The second setLook keeps font and size, so
        // the measurements in `shown` still hold.
        Shown shown(400, 3, ConsoleView::kTextLimit, 24);
        shown.view->setLook(fixedFamily(), 24, kBlack, background);
        shown.view->appendLine(ConsoleLine{"MMMMWWWW", {{0, 4, first}, {4, 4, second}}});
        shown.settle();
        const QImage image = shown.view->viewport()->grab().toImage();

        // Counts exact matches within the first text row, from x0 up to but not including x1. The
        // alpha byte is masked on both sides, because the rows give colours with and without it.
        const auto count = [&](int x0, int x1, QRgb color) {
            int n = 0;
            for (int y = 0; y < shown.rowHeight(); ++y) {
                for (int x = x0; x < x1; ++x) {
                    n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
                }
            }
            return n;
        };
        // The first run fills columns 0 to 3 and the second 4 to 7, so the colours must meet four
        // character widths after the margin.
        const int split = kMargin + 4 * shown.charWidth();
        const int end = kMargin + 8 * shown.charWidth();
        // Blended edge pixels do not match, so only a modest number is required of the right
        // colour, but none at all of the other run's.
        QVERIFY(count(kMargin, split, first) > 20);
        QCOMPARE(count(kMargin, split, second), 0);
        QVERIFY(count(split, end, second) > 20);
        QCOMPARE(count(split, end, first), 0);
        QCOMPARE(image.pixel(image.width() - 2, image.height() - 2) & 0xFFFFFF,
                 background & 0xFFFFFF);
    }

    void trimsAtItsLimit_data() {
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("kept");
        QStringList tens;  // ten characters each, eleven with the line break
        for (int i = 0; i < 30; ++i) {
            tens << QStringLiteral("L%1-abcde").arg(i, 3, 10, QLatin1Char('0'));
        }
        // Nine lines take 9 * 10 characters and 8 breaks, 98 in all; a tenth would make 109. Of
        // the thirty, numbers 21 to 29 remain.
        QTest::newRow("nine lines fit in 100") << qsizetype(100) << tens << tens.mid(21).join('\n');
        // A text exactly as long as the limit is kept, so the limit itself is allowed.
        QTest::newRow("exactly nine lines") << qsizetype(98) << tens << tens.mid(21).join('\n');
        // With one character too few the whole oldest line goes, not just its first character:
        // eight lines remain, 87 characters.
        QTest::newRow("one short of nine") << qsizetype(97) << tens << tens.mid(22).join('\n');
        QTest::newRow("under the limit nothing goes") << qsizetype(1000) << tens << tens.join('\n');
        // The newest line is never dropped for being too long. The older line goes, and the new
        // one is cut to its first five characters.
        QTest::newRow("a line over the limit keeps its head")
            << qsizetype(5) << QStringList{"old", "abcdefgh"} << "abcde";
        // Keeping both would take 5 + 1 + 2 = 8 characters, so the shortened line goes entirely.
        QTest::newRow("a short line after a long one")
            << qsizetype(5) << QStringList{"abcdefgh", "xy"} << "xy";
    }
    void trimsAtItsLimit() {
        QFETCH(qsizetype, limit);
        QFETCH(QStringList, lines);
        QFETCH(QString, kept);
        Shown shown(400, 10, limit);
        for (const QString& line : lines) {
            shown.view->appendLine(plain(line));
            // Checked after each line without settling, so the trimming has to happen in
            // appendLine and cannot wait for the event loop.
            QVERIFY(shown.view->characterCount() <= limit);
        }
        shown.settle();
        QCOMPARE(shown.view->plainText(), kept);
        QCOMPARE(shown.view->characterCount(), kept.size());
        const QString newest = kept.section(QLatin1Char('\n'), -1);
        // Offsets must count from the start of the text still held. With 98 characters kept, the
        // newest line of ten is found at 88, however much was dropped before it.
        QCOMPARE(shown.view->find(newest, 0, Qt::CaseSensitive), kept.size() - newest.size());
    }

    void lowerLimitAppliesAtOnce() {
        Shown shown;
        shown.append(0, 20);
        // Three lines take 29 characters and a fourth would make 39. The text is read with no
        // further line added, so setting the limit must trim by itself.
        shown.view->setTextLimit(3 * 10);  // "line 0000" is nine characters, ten with the break
        QCOMPARE(shown.view->plainText(),
                 QStringList({numbered(17), numbered(18), numbered(19)}).join('\n'));
        QCOMPARE(shown.view->textLimit(), 30);
    }

    void followsTheTail() {
        Shown shown;
        shown.append(0, 50);
        QVERIFY(shown.view->isFollowingTail());
        const int rows = shown.rows();
        // The bounds are loose because the font differs between systems; the measured count is
        // then used for the exact checks. With ten rows the top line is 40, and 47 after seven
        // more.
        QVERIFY(rows >= 5 && rows <= 12);
        QCOMPARE(shown.topLine(), numbered(50 - rows));
        QCOMPARE(shown.view->verticalScrollBar()->value(),
                 shown.view->verticalScrollBar()->maximum());
        shown.append(50, 7);
        QCOMPARE(shown.topLine(), numbered(57 - rows));
        QVERIFY(shown.view->isFollowingTail());
    }

    void staysWhereTheUserScrolled_data() {
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<int>("dropped");
        QTest::newRow("no trimming") << ConsoleView::kTextLimit << 0;
        // 60 lines of nine characters and a break fill 600; 20 more push out the oldest 20.
        QTest::newRow("while trimming") << qsizetype(600) << 20;
    }
    void staysWhereTheUserScrolled() {
        QFETCH(qsizetype, limit);
        QFETCH(int, dropped);
        Shown shown(400, 10, limit);
        shown.append(0, 60);
        // With ten rows the top line goes from 50 to 25. It has to be above 20, or the trimming
        // case would push it out of the text.
        shown.view->scrollLines(-25);
        QVERIFY(!shown.view->isFollowingTail());
        const QString top = shown.topLine();
        const int index = shown.view->firstVisibleLine();
        shown.append(60, 20);
        QCOMPARE(shown.view->lineCount(), 80 - dropped);
        QCOMPARE(shown.topLine(), top);
        QCOMPARE(shown.view->firstVisibleLine(), index - dropped);
        QCOMPARE(shown.view->verticalScrollBar()->value(), index - dropped);
        QVERIFY(!shown.view->isFollowingTail());
    }

    void topLineTrimmedAwayGivesWayToTheOldestHeld() {
        Shown shown(400, 10, 600);
        shown.append(0, 60);
        QTest::keyClick(shown.view.get(), Qt::Key_Home);
        QCOMPARE(shown.topLine(), numbered(0));
        shown.append(60, 5);
        QCOMPARE(shown.view->firstVisibleLine(), 0);
        QCOMPARE(shown.topLine(), numbered(5));
        QVERIFY(!shown.view->isFollowingTail());
    }

    void find_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<qsizetype>("found");
        // Text: "Alpha beta\ngamma ALPHA\ndelta"
        QTest::newRow("ignoring case") << "alpha" << qsizetype(0) << false << qsizetype(0);
        QTest::newRow("after the first") << "alpha" << qsizetype(1) << false << qsizetype(17);
        QTest::newRow("matching case") << "ALPHA" << qsizetype(0) << true << qsizetype(17);
        QTest::newRow("inside a word") << "elt" << qsizetype(0) << false << qsizetype(24);
        // The term is matched against the text as one string with its breaks, not line by line.
        QTest::newRow("across a line break")
            << "beta\ngamma" << qsizetype(0) << false << qsizetype(6);
        QTest::newRow("from the line break") << "gamma" << qsizetype(10) << false << qsizetype(11);
        QTest::newRow("missing") << "zeta" << qsizetype(0) << false << qsizetype(-1);
        // "delta" starts at 23, before the starting offset, and the search does not go round to
        // the beginning.
        QTest::newRow("past the end") << "delta" << qsizetype(25) << false << qsizetype(-1);
        QTest::newRow("negative start") << "beta" << qsizetype(-4) << false << qsizetype(6);
        // An empty term counts as not found, unlike QString::indexOf, which reports a match at the
        // starting offset.
        QTest::newRow("empty term") << "" << qsizetype(0) << false << qsizetype(-1);
    }
    void find() {
        QFETCH(QString, term);
        QFETCH(qsizetype, from);
        QFETCH(bool, caseSensitive);
        QFETCH(qsizetype, found);
        Shown shown;
        for (const char* line : {"Alpha beta", "gamma ALPHA", "delta"}) {
            shown.view->appendLine(plain(QString::fromLatin1(line)));
        }
        const qsizetype at =
            shown.view->find(term, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(at, found);
        if (at >= 0) {
            QSignalSpy changed(shown.view.get(), &ConsoleWidget::selectionChanged);
            shown.view->selectRange(at, term.size());
            // The selection returns the text as held, for instance "Alpha" for the term "alpha",
            // so both sides are lowered before comparing.
            QCOMPARE(shown.view->selectedText().toLower(), term.toLower());
            QCOMPARE(changed.count(), 1);
        }
    }

    void selectRangeScrollsTheMatchIntoView() {
        Shown shown;
        shown.append(0, 200);
        const qsizetype at = shown.view->find(numbered(5), 0, Qt::CaseSensitive);
        QCOMPARE(at, 5 * 10);
        shown.view->selectRange(at, 9);
        const int top = shown.view->firstVisibleLine();
        // The match may sit on any row as long as it is in view; no particular position is asked
        // for.
        QVERIFY2(top <= 5 && 5 < top + 10, qPrintable(QString::number(top)));
        // Showing the match must stop the following, or the next line to arrive would pull it out
        // of view.
        QVERIFY(!shown.view->isFollowingTail());
        QCOMPARE(shown.view->selectedText(), numbered(5));
        // Painting shows it selected: the highlight colour appears on the view.
        const QImage image = shown.view->viewport()->grab().toImage();
        const QRgb highlight = shown.view->palette().color(QPalette::Highlight).rgb();
        const int y = (5 - top) * shown.rowHeight() + shown.rowHeight() / 2;
        QCOMPARE(image.pixel(kMargin + 1, y), highlight);
    }

    void mouseDragSelectsAndReports() {
        Shown shown(600);
        shown.view->appendLine(plain("first line"));
        shown.view->appendLine(plain("second line"));
        shown.settle();
        QStringList events;
        connect(shown.view.get(), &ConsoleWidget::leftButtonPressed, [&] { events << "pressed"; });
        connect(shown.view.get(), &ConsoleWidget::selectionChanged,
                [&] { events << "selection:" + shown.view->selectedText(); });
        connect(shown.view.get(), &ConsoleWidget::leftButtonReleased,
                [&] { events << "released"; });

        QWidget* surface = shown.view->viewport();
        // Starts before the "l" of "line" at column 6 and ends after the six letters of "second",
        // so the selection crosses a line break.
        QTest::mousePress(surface, Qt::LeftButton, {}, shown.at(0, 6));
        QTest::mouseMove(surface, shown.at(1, 3));
        QTest::mouseMove(surface, shown.at(1, 6));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, shown.at(1, 6));
        // Two moves give one selection report, placed between press and release. A report for
        // every move would add an entry here.
        QCOMPARE(events, QStringList({"pressed", "selection:line\nsecond", "released"}));
        QCOMPARE(shown.view->selectedText(), QStringLiteral("line\nsecond"));

        events.clear();
        shown.view->collapseSelection();
        QCOMPARE(shown.view->selectedText(), QString());
        // Dropping a selection is reported once, and by then the selected text is already empty.
        QCOMPARE(events, QStringList({"selection:"}));
        shown.view->collapseSelection();  // nothing left to change
        QCOMPARE(events.size(), 1);
    }

    void clickWithoutDragReportsNoSelection() {
        Shown shown;
        shown.append(0, 3);
        QSignalSpy changed(shown.view.get(), &ConsoleWidget::selectionChanged);
        QSignalSpy released(shown.view.get(), &ConsoleWidget::leftButtonReleased);
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, {}, shown.at(1, 2));
        // A press and release at the same point leaves the selection as it was, so only the
        // release is reported.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(released.count(), 1);
        QCOMPARE(shown.view->selectedText(), QString());
    }

    void doubleClickSelectsAWord() {
        Shown shown(600);
        shown.view->appendLine(plain("kick player_one now"));
        shown.settle();
        QSignalSpy pressed(shown.view.get(), &ConsoleWidget::leftButtonPressed);
        QSignalSpy released(shown.view.get(), &ConsoleWidget::leftButtonReleased);
        // As a real double-click comes: click, double-click, release.
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, {}, shown.at(0, 8));
        QTest::mouseDClick(shown.view->viewport(), Qt::LeftButton, {}, shown.at(0, 8));
        QTest::mouseRelease(shown.view->viewport(), Qt::LeftButton, {}, shown.at(0, 8));
        // Column 8 lies inside the name, which runs from 5 to 14; the underscore counts as part of
        // the word.
        QCOMPARE(shown.view->selectedText(), QStringLiteral("player_one"));
        // The double-click event counts as the second press, so listeners get a press for each of
        // the two releases.
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(released.count(), 2);
    }

    void rightButtonReportsTheScreenPoint() {
        Shown shown;
        shown.append(0, 3);
        QSignalSpy right(shown.view.get(), &ConsoleWidget::rightButtonPressed);
        QSignalSpy left(shown.view.get(), &ConsoleWidget::leftButtonPressed);
        const QPoint point = shown.at(1, 3);
        QTest::mousePress(shown.view->viewport(), Qt::RightButton, {}, point);
        QCOMPARE(right.count(), 1);
        // The signal carries the point in screen coordinates, not those of the viewport where the
        // press arrived.
        QCOMPARE(right.first().first().toPoint(), shown.view->viewport()->mapToGlobal(point));
        QCOMPARE(left.count(), 0);
    }

    void clearEmptiesEverything() {
        Shown shown;
        shown.append(0, 30);
        // Leaves a selection near the top for clear to remove. The spy is created afterwards, so
        // its single signal belongs to clear.
        shown.view->selectRange(3, 10);
        QSignalSpy changed(shown.view.get(), &ConsoleWidget::selectionChanged);
        shown.view->clear();
        QCOMPARE(shown.view->plainText(), QString());
        QCOMPARE(shown.view->characterCount(), 0);
        QCOMPARE(shown.view->selectedText(), QString());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown.view->find("line", 0, Qt::CaseInsensitive), -1);
        shown.append(100, 1);
        QCOMPARE(shown.view->plainText(), numbered(100));
        // Offsets start again from 0 after clearing, and the view follows the tail again although
        // the selection had taken it to the top.
        QCOMPARE(shown.view->find("line", 0, Qt::CaseInsensitive), 0);
        QVERIFY(shown.view->isFollowingTail());
    }

    void scrollRangeOfAFreshConsole() {
        Shown shown;
        shown.append(0, 20);
        shown.view->clear();
        shown.view->resetScrollRange();
        // With nothing held, the reset range is 100 and not 0. The first line replaces it with the
        // true range, which is 0 because one line fits.
        QCOMPARE(shown.view->scrollMaximum(), 100);
        shown.view->appendLine(plain("one"));
        QCOMPARE(shown.view->scrollMaximum(), 0);  // read right after the line, before a repaint
        for (int i = 0; i < 150; ++i) {
            shown.view->appendLine(plain(numbered(i)));
        }
        // With about ten rows in view, 151 lines give a maximum near 141, so the reset value of
        // 100 is no upper bound.
        QVERIFY(shown.view->scrollMaximum() > 100);
        shown.settle();
        // The scroll bar is brought up to date only on settling, while scrollMaximum is already
        // right before it.
        QCOMPARE(shown.view->verticalScrollBar()->maximum(), shown.view->scrollMaximum());
    }

    void scrollLines_data() {
        QTest::addColumn<bool>("fromTop");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("top");  // -1: the bottom
        QTest::newRow("down from the top") << true << 5 << 5;
        QTest::newRow("up at the top stays") << true << -3 << 0;
        QTest::newRow("down past the end stops at the bottom") << true << 1000 << -1;
        // Values below -1 count upwards from the bottom, shifted by one because -1 is the bottom
        // itself: -8 stands for bottom - 7.
        QTest::newRow("up from the bottom") << false << -7 << -8;
        QTest::newRow("down at the bottom stays") << false << 3 << -1;
        QTest::newRow("nothing") << false << 0 << -1;
    }
    void scrollLines() {
        QFETCH(bool, fromTop);
        QFETCH(int, lines);
        QFETCH(int, top);
        Shown shown;
        shown.append(0, 100);
        // The row count comes from the first visible line, so it must be taken while the view is
        // still at the bottom, before Home is pressed.
        const int bottom = 100 - shown.rows();
        if (fromTop) {
            QTest::keyClick(shown.view.get(), Qt::Key_Home);
            QCOMPARE(shown.view->firstVisibleLine(), 0);
        }
        shown.view->scrollLines(lines);
        const int expected = top == -1 ? bottom : top < -1 ? bottom + top + 1 : top;
        QCOMPARE(shown.view->firstVisibleLine(), expected);
        // Following depends on the position alone: scrolling back down to the bottom turns it on
        // again, and scrolling by 0 does not turn it off.
        QCOMPARE(shown.view->isFollowingTail(), expected == bottom);
    }

    void wheelScrollsThreeRowsANotch() {
        Shown shown;
        shown.append(0, 100);
        const int bottom = shown.view->firstVisibleLine();
        const QPointF point(10, 10);
        // Qt reports 120 for one notch of a common wheel; a positive value turns away from the
        // user and scrolls up.
        QWheelEvent notch(point, shown.view->viewport()->mapToGlobal(point), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.view->viewport(), &notch);
        QCOMPARE(shown.view->firstVisibleLine(), bottom - 3);
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("fromLine");
        QTest::addColumn<int>("top");  // -1: the bottom; -2: one page (rows - 1) below the start
        // A start of -1 leaves the view at the bottom, where appending put it.
        QTest::newRow("Home") << int(Qt::Key_Home) << -1 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << -1;
        // A page is one row less than the view, so one row stays visible as a link. With ten rows,
        // PageDown from 10 gives 19 and PageUp from 40 gives 31; -3 stands for a page above the
        // start.
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 10 << -2;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 40 << -3;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, fromLine);
        QFETCH(int, top);
        Shown shown;
        shown.append(0, 100);
        const int rows = shown.rows();
        const int bottom = 100 - rows;
        if (fromLine >= 0) {
            QTest::keyClick(shown.view.get(), Qt::Key_Home);
            shown.view->scrollLines(fromLine);
        }
        QTest::keyClick(shown.view.get(), Qt::Key(key));
        const int expected = top == -1   ? bottom
                             : top == -2 ? fromLine + rows - 1
                             : top == -3 ? fromLine - (rows - 1)
                                         : top;
        QCOMPARE(shown.view->firstVisibleLine(), expected);
    }

    void ctrlCCopiesTheSelection() {
        Shown shown;
        shown.append(0, 3);
        // A known text replaces whatever the clipboard held, so an earlier copy cannot make the
        // comparison pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Offset 10 is the start of the second line; 14 characters take its nine, the break and
        // the "line" of the third.
        shown.view->selectRange(10, 14);
        QTest::keyClick(shown.view.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line 0001\nline"));
    }

    void longLinesWrapAndScrollByRows() {
        Shown shown(160);
        // Forty words make a single line of 199 characters, far wider than the 160 pixels of the
        // view.
        const QString words = QStringLiteral("word ").repeated(40).trimmed();
        shown.view->appendLine(plain(words));
        shown.append(0, 30);
        QTest::keyClick(shown.view.get(), Qt::Key_Home);
        shown.view->scrollLines(1);
        QCOMPARE(shown.view->firstVisibleLine(), 0);  // still inside the wrapped line
        // Counts the steps needed to leave the wrapped line and starts at 1 for the step already
        // made. The bound of 100 ends the loop if the view never gets past that line.
        int rows = 1;
        while (shown.view->firstVisibleLine() == 0 && rows < 100) {
            shown.view->scrollLines(1);
            ++rows;
        }
        QVERIFY2(rows > 3 && rows < 100, qPrintable(QString::number(rows)));
        // The wrapped line has index 0, so the first numbered line is the next one held.
        QCOMPARE(shown.topLine(), numbered(0));
        // A narrower view wraps into more rows; the view keeps its line.
        shown.view->resize(120, shown.view->height());
        shown.settle();
        QCOMPARE(shown.topLine(), numbered(0));
    }

    void takesTheFocusOnlyByClick() {
        Shown shown;
        shown.append(0, 3);
        QCOMPARE(shown.view->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(shown.view->frameShape(), QFrame::NoFrame);
        QCOMPARE(shown.view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        shown.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.view.get()));
        // Focus is removed first, so that only the click can account for having it afterwards. The
        // click goes to the viewport, while the focus is asked of the view as a whole.
        shown.view->clearFocus();
        QVERIFY(!shown.view->hasKeyboardFocus());
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, {}, shown.at(0, 1));
        QVERIFY(shown.view->hasKeyboardFocus());
    }
};

QTEST_MAIN(TestConsoleWidget)
#include "tst_consolewidget.moc"
