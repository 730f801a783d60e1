// The console's selection, keyboard and mouse input, and what it tells screen readers; the
// storage, layout and painting are in console_widget_widgets.cpp.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLine>
#include <QWheelEvent>
#include <algorithm>

#include "console/console_widget_widgets.h"

// --- screen readers -----------------------------------------------------------------------

QString ConsoleWidget::accessibleText(qsizetype from, qsizetype to) const {
    // Screen readers count from the first stored character, the rest of the widget in absolute
    // positions; the base converts between them.
    const qint64 base = basePosition();
    return textBetween(base + from, base + to);
}

std::pair<qsizetype, qsizetype> ConsoleWidget::accessibleSelection() const {
    const qint64 base = basePosition();
    return {m_selAnchor - base, m_selCursor - base};
}

void ConsoleWidget::setAccessibleSelection(qsizetype anchor, qsizetype cursor) {
    const qint64 base = basePosition();
    const qint64 end = endPosition();
    // From here on cursor is an absolute position. Clamping keeps an outdated offset from a screen
    // reader within the stored text.
    cursor = std::clamp<qint64>(base + cursor, base, end);
    setSelection(std::clamp<qint64>(base + anchor, base, end), cursor);
    ensureVisible(cursor);
}

std::pair<qsizetype, qsizetype> ConsoleWidget::accessibleLineBounds(qsizetype position) const {
    if (m_lines.empty()) {
        return {0, 0};
    }
    const qint64 base = basePosition();
    const Line& line = lineBySeq(seqAt(base + position));
    // The end is exclusive and leaves out the line break.
    return {line.start - base, line.start - base + line.text.size()};
}

QRect ConsoleWidget::accessibleCharacterRect(qsizetype position) const {
    if (m_lines.empty()) {
        return {};
    }
    const qint64 absolute = basePosition() + position;
    const qint64 target = seqAt(absolute);
    const ViewPos top = currentPos();
    // The top line may be partly scrolled off. With 2 of its rows hidden and rows 13 high, y
    // starts at -26, so its third row lands at 0.
    int y = -top.row * m_rowHeight;
    // Walks down from the top line only; a position in a line above it or below the view ends in
    // the empty rectangle.
    for (qint64 seq = top.seq; seq < endSeq() && y < viewport()->height(); ++seq) {
        if (seq == target) {
            const Line& line = lineBySeq(seq);
            const int column = int(std::clamp<qint64>(absolute - line.start, 0, line.text.size()));
            const QTextLine row = layoutOf(seq)->lineForTextPosition(column);
            if (!row.isValid()) {
                return {};
            }
            const int x = int(row.cursorToX(column));
            // The position behind the last character has no width of its own and gets 1 pixel,
            // like a caret.
            const int width = column < line.text.size() ? int(row.cursorToX(column + 1)) - x : 1;
            const QRect rect(kMargin + x, y + row.lineNumber() * m_rowHeight, std::max(1, width),
                             m_rowHeight);
            return rect.translated(viewport()->pos());
        }
        y += rowsOf(seq) * m_rowHeight;
    }
    return {};
}

qsizetype ConsoleWidget::accessibleOffsetAt(QPoint point) const {
    if (m_lines.empty() || !viewport()->geometry().contains(point)) {
        return -1;
    }
    // The point is relative to the widget, while hitTest expects viewport coordinates.
    return hitTest(point - viewport()->pos()) - basePosition();
}

void ConsoleWidget::accessibleScrollTo(qsizetype position) {
    ensureVisible(basePosition() + position);
}

// --- selection and input ------------------------------------------------------------------

void ConsoleWidget::setSelection(qint64 anchor, qint64 cursor) {
    const SelRange before = selectionRange();
    m_selAnchor = anchor;
    m_selCursor = cursor;
    // Ranges are compared, not the two ends, so moving an empty selection or swapping anchor and
    // cursor causes neither a repaint nor a signal.
    if (selectionRange() != before) {
        viewport()->update();
        // A drag reports once, at the release, with the selection it made.
        if (!m_dragging) {
            emit selectionChanged();
        }
    }
}

ConsoleWidget::SelRange ConsoleWidget::selectionRange() const {
    if (m_selAnchor == m_selCursor) {
        // Every empty selection yields the same default range, wherever its caret is, so two of
        // them compare equal.
        return {};
    }
    return {std::min(m_selAnchor, m_selCursor), std::max(m_selAnchor, m_selCursor)};
}

QString ConsoleWidget::textBetween(qint64 from, qint64 to) const {
    // Limits the range to stored text, so callers may pass positions outside it.
    from = std::max(from, basePosition());
    to = std::min(to, endPosition());
    QString text;
    if (from >= to) {
        return text;
    }
    for (qint64 seq = seqAt(from); seq < endSeq(); ++seq) {
        const Line& line = lineBySeq(seq);
        if (line.start >= to) {
            break;
        }
        const qint64 lineEnd = line.start + line.text.size();
        const qint64 a = std::max(from, line.start);
        const qint64 b = std::min(to, lineEnd);
        if (b > a) {
            text += QStringView(line.text).mid(a - line.start, b - a);
        }
        // The break counts as one position behind the line's text. For "ab" at 0 with another line
        // after it, a range to 2 gives "ab" and a range to 3 adds the line feed.
        if (to > lineEnd && seq + 1 < endSeq()) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

QString ConsoleWidget::selectedText() const {
    return textBetween(std::min(m_selAnchor, m_selCursor), std::max(m_selAnchor, m_selCursor));
}

void ConsoleWidget::collapseSelection() {
    const qint64 end = endPosition();
    setSelection(end, end);
}

void ConsoleWidget::selectRange(qsizetype position, qsizetype length) {
    const qsizetype count = characterCount();
    position = std::clamp<qsizetype>(position, 0, count);
    // Needs the position already clamped: with 100 characters, position 95 and length 10 become a
    // length of 5.
    length = std::clamp<qsizetype>(length, 0, count - position);
    const qint64 start = basePosition() + position;
    setSelection(start, start + length);
    ensureVisible(start);
}

bool ConsoleWidget::hasKeyboardFocus() const {
    return hasFocus();
}

void ConsoleWidget::copy() {
    const QString text = selectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

qint64 ConsoleWidget::hitTest(QPoint point) const {
    if (m_lines.empty()) {
        return m_nextStart;
    }
    const ViewPos top = currentPos();
    qint64 seq = top.seq;
    // Counts rows from the start of the top line. With 1 row hidden, rows 13 high and y at 40, row
    // is 1 + 3 = 4; if the top line has 3 rows, the loop moves on to row 1 of the next line.
    int row = top.row + std::max(0, point.y()) / m_rowHeight;
    for (;;) {
        const int rows = rowsOf(seq);
        if (row < rows) {
            break;
        }
        if (seq + 1 >= endSeq()) {
            // A point below the last line counts as the end of the text.
            return endPosition();
        }
        row -= rows;
        ++seq;
    }
    const QTextLine textRow = layoutOf(seq)->lineAt(row);
    const int column = textRow.isValid() ? textRow.xToCursor(point.x() - kMargin) : 0;
    return lineBySeq(seq).start + column;
}

void ConsoleWidget::dragTo(QPoint point) {
    // Dragging past an edge scrolls a row per move, so a selection can grow beyond the view.
    if (point.y() < 0) {
        scrollLines(-1);
    } else if (point.y() >= viewport()->height()) {
        scrollLines(1);
    }
    // Done after the scroll, so the selection reaches into the row that has just come into view.
    point.setY(std::clamp(point.y(), 0, std::max(0, viewport()->height() - 1)));
    setSelection(m_dragAnchor, hitTest(point));
}

void ConsoleWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit leftButtonPressed();
        m_leftDown = true;
        // Taken before the press collapses the selection, so the release can tell whether the
        // whole gesture changed anything.
        m_selectionAtPress = selectionRange();
        // Set before setSelection, which would otherwise report the collapse at once.
        m_dragging = true;
        m_dragAnchor = hitTest(event->position().toPoint());
        setSelection(m_dragAnchor, m_dragAnchor);
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        emit rightButtonPressed(event->globalPosition().toPoint());
        event->accept();
    } else {
        event->ignore();
    }
}

void ConsoleWidget::mouseMoveEvent(QMouseEvent* event) {
    // The drag follows our own flag: the owner may collapse the selection meanwhile, and the
    // next move then selects again from the press point.
    if (m_dragging) {
        dragTo(event->position().toPoint());
    }
    event->accept();
}

void ConsoleWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_dragging) {
        dragTo(event->position().toPoint());
        // The last dragTo still runs as part of the drag and stays silent; the one report follows
        // here, ahead of leftButtonReleased.
        m_dragging = false;
        if (selectionRange() != m_selectionAtPress) {
            emit selectionChanged();
        }
    }
    // A release without a press seen here is not passed on.
    if (m_leftDown) {
        m_leftDown = false;
        emit leftButtonReleased();
    }
    event->accept();
}

void ConsoleWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Pressed again: the owner sees a press for the release that follows.
    emit leftButtonPressed();
    const qint64 at = hitTest(event->position().toPoint());
    qint64 from = at;
    qint64 to = at;
    if (!m_lines.empty()) {
        const Line& line = lineBySeq(seqAt(at));
        qsizetype a = std::clamp<qint64>(at - line.start, 0, line.text.size());
        qsizetype b = a;
        // Grows the range both ways from the hit point within the stored line, so a word wrapped
        // over two rows is taken whole. With no word character on either side, the range stays
        // empty.
        while (a > 0 && isWordChar(line.text.at(a - 1))) {
            --a;
        }
        while (b < line.text.size() && isWordChar(line.text.at(b))) {
            ++b;
        }
        from = line.start + a;
        to = line.start + b;
    }
    // The word stays selected through the release; no drag follows a double-click.
    m_leftDown = true;
    // Cleared before setSelection, so the word is reported right away and the release leaves it
    // alone.
    m_dragging = false;
    m_dragAnchor = from;
    setSelection(from, to);
    event->accept();
}

void ConsoleWidget::wheelEvent(QWheelEvent* event) {
    m_wheelRemainder += event->angleDelta().y();
    // Fine-grained wheels send parts of a notch, which add up here. Three steps of 50 make 150:
    // one notch, with 30 kept for later. Division truncates toward zero, so the other direction
    // works alike.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches != 0) {
        scrollLines(-notches * QApplication::wheelScrollLines());
    }
    event->accept();
}

void ConsoleWidget::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_PageUp:
            // A page keeps one row of the old view for context: 20 full rows scroll by 19. At
            // least one row moves even in a tiny window.
            scrollLines(-std::max(1, fullRows() - 1));
            break;
        case Qt::Key_PageDown:
            scrollLines(std::max(1, fullRows() - 1));
            break;
        case Qt::Key_Up:
            scrollLines(-1);
            break;
        case Qt::Key_Down:
            scrollLines(1);
            break;
        case Qt::Key_Home:
            setPos({m_firstSeq, 0});
            break;
        case Qt::Key_End:
            scrollToEnd();
            break;
        default:
            // Left to the owner (find mode keys, typing goes to the input box).
            event->ignore();
            return;
    }
    event->accept();
}
