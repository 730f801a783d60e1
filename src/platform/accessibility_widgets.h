// Screen-reader access to widgets that paint their own text: they describe their text through
// AccessibleTextSource, and a factory gives them a read-only text interface built on it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <utility>

// Positions count characters of the plain text, a line break between lines counting as one.
class AccessibleTextSource {
public:
    virtual ~AccessibleTextSource() = default;

    virtual qsizetype accessibleCharacterCount() const = 0;
    virtual QString accessibleText(qsizetype from, qsizetype to) const = 0;
    // Anchor and cursor of the selection; equal when nothing is selected.
    virtual std::pair<qsizetype, qsizetype> accessibleSelection() const = 0;
    virtual void setAccessibleSelection(qsizetype anchor, qsizetype cursor) = 0;
    // Start and end of the line holding `position`, without its line break: readers step
    // through lines without a copy of the whole text.
    virtual std::pair<qsizetype, qsizetype> accessibleLineBounds(qsizetype position) const = 0;
    // In the widget's coordinates; an empty rectangle for a character that is not shown.
    virtual QRect accessibleCharacterRect(qsizetype position) const {
        Q_UNUSED(position);
        return {};
    }
    // The position under a point in the widget's coordinates, -1 where there is no text.
    virtual qsizetype accessibleOffsetAt(QPoint point) const {
        Q_UNUSED(point);
        return -1;
    }
    virtual void accessibleScrollTo(qsizetype position) { Q_UNUSED(position); }
};

namespace accessibility {

// Lets Qt build the text interface of every widget that is an AccessibleTextSource. Installs
// once however often it is called; a widget calls it before anything asks for its interface.
void installTextSourceFactory();

}  // namespace accessibility
