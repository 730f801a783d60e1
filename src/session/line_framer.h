// Cuts the add-on's byte stream into lines: CR LF ends a line, the five "=XX" escapes are
// decoded per finished line, and only the unfinished tail is held back.
#pragma once

#include <QByteArray>
#include <QList>

class LineFramer {
public:
    // A line of this many bytes or more (finished or not) is not a line of the add-on; the
    // connection is dropped.
    static constexpr qsizetype kMaxPendingBytes = 1024 * 1024;

    // Appends a received chunk and returns every line it completed, in order. Returns the lines
    // before an over-long one and sets overflowed(); what follows it is dropped.
    QList<QByteArray> feed(const QByteArray& chunk);

    // The received bytes that do not yet end in CR LF.
    const QByteArray& pending() const { return m_pending; }
    bool overflowed() const { return m_overflowed; }

    // Hands back the unfinished tail as a line of its own (empty list when there is none) and
    // starts afresh, so a partial line of a lost connection never joins the next one.
    QList<QByteArray> takePending();

    static QByteArray DecodeEscapes(QByteArray text);

private:
    QByteArray finishLine(QByteArray line);

    QByteArray m_pending;
    bool m_atStreamStart = true;
    bool m_overflowed = false;
};
