#include "session/line_framer.h"

#include <algorithm>

namespace {

struct Escape {
    char hi;
    char lo;
    char value;
};

constexpr Escape kEscapes[] = {
    {'D', 'F', '\xDF'}, {'F', '6', '\xF6'}, {'E', '4', '\xE4'}, {'F', 'C', '\xFC'}, {'2', '0', ' '},
};

}  // namespace

QByteArray LineFramer::DecodeEscapes(QByteArray text) {
    // No decoded character is '=' or a hex digit, so one left-to-right pass gives the same
    // result as replacing each escape over the whole text in turn.
    if (!text.contains('=')) {
        return text;
    }
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '=' && i + 2 < n) {
            bool replaced = false;
            for (const Escape& e : kEscapes) {
                if (text[i + 1] == e.hi && text[i + 2] == e.lo) {
                    out.append(e.value);
                    i += 2;
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QByteArray LineFramer::finishLine(QByteArray line) {
    // The very first line of a stream loses one leading CR or LF, as every later line loses the
    // LF of the separator before it.
    if (m_atStreamStart) {
        m_atStreamStart = false;
        if (!line.isEmpty() && (line.front() == '\n' || line.front() == '\r')) {
            line.remove(0, 1);
        }
    }
    return DecodeEscapes(std::move(line));
}

QList<QByteArray> LineFramer::feed(const QByteArray& chunk) {
    QList<QByteArray> lines;
    if (chunk.isEmpty()) {
        return lines;
    }
    // A CR LF may straddle the previous tail and this chunk: start the search one byte back.
    qsizetype from = std::max<qsizetype>(0, m_pending.size() - 1);
    m_pending.append(chunk);
    qsizetype start = 0;
    for (;;) {
        const qsizetype cr = m_pending.indexOf("\r\n", std::max(from, start));
        if (cr < 0) {
            break;
        }
        if (cr - start >= kMaxPendingBytes) {
            // A finished line can be as long as a read: it is checked like an unfinished one.
            m_overflowed = true;
            m_pending.clear();
            return lines;
        }
        lines.append(finishLine(m_pending.mid(start, cr - start)));
        start = cr + 2;
        from = start;
    }
    if (start > 0) {
        m_pending.remove(0, start);
    }
    if (m_pending.size() >= kMaxPendingBytes) {
        m_overflowed = true;
        m_pending.clear();
    }
    return lines;
}

QList<QByteArray> LineFramer::takePending() {
    QList<QByteArray> lines;
    if (!m_pending.isEmpty()) {
        lines.append(finishLine(m_pending));
    }
    m_pending.clear();
    m_atStreamStart = true;
    m_overflowed = false;
    return lines;
}
