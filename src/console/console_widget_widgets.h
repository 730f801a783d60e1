// The console on screen: a read-only view over a ring of coloured lines that lays out and
// paints only what is visible, with its own selection, find and text limit.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QTextLayout>
#include <deque>
#include <memory>
#include <unordered_map>

#include "console/console_view.h"
#include "platform/accessibility_widgets.h"

// Long lines wrap at the viewport's width, as administrators expect of this console: there is no
// horizontal scroll bar to reach the end of a long chat line. Wrapping makes line heights
// variable, so the vertical scroll bar counts held lines (value = index of the top line) while
// wheel, keys and scrollLines() move by screen rows. A line's row count is computed lazily, only
// for lines that are shown or scrolled over, and cached until the width or font changes; nothing
// ever lays out the whole text, which keeps appends, trimming and resizing cheap at 12 M
// characters.
class ConsoleWidget : public QAbstractScrollArea, public ConsoleView, public AccessibleTextSource {
    Q_OBJECT
public:
    explicit ConsoleWidget(QWidget* parent = nullptr, qsizetype textLimit = kTextLimit);
    ~ConsoleWidget() override;

    // ConsoleView
    void appendLine(const ConsoleLine& line) override;
    void clear() override;
    int scrollMaximum() const override;
    void resetScrollRange() override;
    void scrollToEnd() override;
    void scrollLines(int lines) override;
    bool hasKeyboardFocus() const override;
    QString selectedText() const override;
    void collapseSelection() override;
    QString plainText() const override;
    qsizetype characterCount() const override;
    // An empty term finds nothing.
    qsizetype find(const QString& term, qsizetype from, Qt::CaseSensitivity cs) const override;
    void selectRange(qsizetype position, qsizetype length) override;
    void setLook(const QString& fontName, int pointSize, QRgb textColor, QRgb background) override;

    // AccessibleTextSource: screen readers read the text this widget paints.
    qsizetype accessibleCharacterCount() const override { return characterCount(); }
    QString accessibleText(qsizetype from, qsizetype to) const override;
    std::pair<qsizetype, qsizetype> accessibleSelection() const override;
    void setAccessibleSelection(qsizetype anchor, qsizetype cursor) override;
    std::pair<qsizetype, qsizetype> accessibleLineBounds(qsizetype position) const override;
    QRect accessibleCharacterRect(qsizetype position) const override;
    qsizetype accessibleOffsetAt(QPoint point) const override;
    void accessibleScrollTo(qsizetype position) override;

    qsizetype textLimit() const { return m_textLimit; }
    // Applies at once: lines over the new limit are dropped.
    void setTextLimit(qsizetype limit);

    int lineCount() const { return int(m_lines.size()); }
    // Index of the held line shown at the top of the view (0 when empty).
    int firstVisibleLine() const;
    // Whether new lines move the view (it shows the end).
    bool isFollowingTail() const { return m_follow; }

public slots:
    // Copies the selection to the clipboard (Ctrl+C).
    void copy();

signals:
    // The selected range changed: once at the end of a mouse drag (not at every step), and on
    // double-click, selectRange, collapse, clear and trimming.
    void selectionChanged();
    // The left button went down on the text / came up after it; the selection is final by then.
    void leftButtonPressed();
    void leftButtonReleased();
    void rightButtonPressed(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Space between the text and the viewport's left edge.
    static constexpr int kMargin = 2;
    // What a double click selects as one word.
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

    struct Line {
        QString text;
        QList<ColorRun> runs;
        qint64 start = 0;  // absolute position of the first character
        mutable int rows = 1;
        mutable quint32 rowsGeneration = 0;  // 0: rows not known for the current width/font
    };
    // A place in the view: a held line (by its sequence number) and a screen row inside it.
    struct ViewPos {
        qint64 seq = 0;
        int row = 0;
        auto operator<=>(const ViewPos&) const = default;
    };
    // A selected range of absolute positions; every empty selection is the same {0, 0}.
    struct SelRange {
        qint64 from = 0;
        qint64 to = 0;
        bool operator==(const SelRange&) const = default;
    };

    qint64 endSeq() const { return m_firstSeq + qint64(m_lines.size()); }
    const Line& lineBySeq(qint64 seq) const { return m_lines[size_t(seq - m_firstSeq)]; }
    qint64 basePosition() const;  // absolute position of plain-text position 0
    qint64 endPosition() const;   // absolute position just past the last character
    // The held line containing an absolute position (the line break counts to its line).
    qint64 seqAt(qint64 absolutePos) const;

    void dropOldest();
    void scheduleSync();
    void sync();
    void updateScrollBar();
    void invalidateLayouts();

    int wrapWidth() const;
    int fullRows() const;
    int rowsOf(qint64 seq) const;
    QTextLayout* layoutOf(qint64 seq) const;
    void pruneLayouts(qint64 keepFrom, qint64 keepTo) const;

    ViewPos bottomPos() const;
    ViewPos currentPos() const { return m_follow ? bottomPos() : m_top; }
    ViewPos moved(ViewPos from, int rows) const;
    void setPos(ViewPos pos);
    void ensureVisible(qint64 absolutePos);

    // Absolute text position under a viewport point.
    qint64 hitTest(QPoint point) const;
    void setSelection(qint64 anchor, qint64 cursor);
    SelRange selectionRange() const;
    QString textBetween(qint64 from, qint64 to) const;
    void dragTo(QPoint point);

    std::deque<Line> m_lines;
    qint64 m_firstSeq = 0;
    qint64 m_nextStart = 0;  // absolute start of the next appended line
    qsizetype m_chars = 0;   // characters held, line breaks between lines included
    qsizetype m_textLimit;

    ViewPos m_top;  // used while not following the tail
    bool m_follow = true;
    bool m_syncPending = false;
    bool m_syncing = false;
    bool m_rangeReset = false;  // the range reads 0..100 until the next change
    int m_wheelRemainder = 0;

    qint64 m_selAnchor = 0;
    qint64 m_selCursor = 0;
    bool m_leftDown = false;
    bool m_dragging = false;
    SelRange m_selectionAtPress;
    qint64 m_dragAnchor = 0;

    QFont m_font;
    QColor m_textColor;
    QColor m_background;
    int m_rowHeight = 1;
    quint32 m_generation = 1;
    int m_layoutWidth = -1;
    mutable std::unordered_map<qint64, std::unique_ptr<QTextLayout>> m_layouts;
};
