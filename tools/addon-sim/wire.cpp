/*
 * Holds the text handling between raw socket bytes and commands: cutting the stream into lines,
 * escaping and decoding text, splitting words, parsing numbers and masking passwords. LineSplitter
 * keeps the unfinished line between calls; the other functions have no state. splitWord is the
 * base of the command parsing, and maskSecrets uses it too.
 */
#include "wire.h"

#include <array>

namespace addonsim {

bool LineSplitter::feed(const QByteArray& data, QList<QByteArray>& out) {
    pending_.append(data);
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = pending_.indexOf('\n', start);
        if (lf < 0) {
            break;
        }
        qsizetype end = lf;
        if (end > start && pending_.at(end - 1) == '\r') {
            --end;
        }
        // Lines found before the oversized one are already in out and stay there, so the caller
        // can still handle them when false is returned.
        if (end - start > maxLine_) {
            pending_.clear();
            return false;
        }
        out.append(pending_.mid(start, end - start));
        start = lf + 1;
    }
    // Keeps the unfinished tail for the next call: "ab", CR LF, "cd" yields "ab" and leaves "cd"
    // pending. The limit applies to the tail as well, so a peer that never ends its line cannot
    // grow the buffer without bound.
    pending_.remove(0, start);
    if (pending_.size() > maxLine_) {
        pending_.clear();
        return false;
    }
    return true;
}

// The position from affects spaces only; the four listed bytes are escaped wherever they stand. "a
// b c" with escapeSpaces and from 2 becomes "a b=20c".
QByteArray escapeText(const QByteArray& text, bool escapeSpaces, qsizetype from) {
    QByteArray out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text.at(i));
        switch (c) {
            case 0xDF:
                out.append("=DF");
                break;
            case 0xF6:
                out.append("=F6");
                break;
            case 0xE4:
                out.append("=E4");
                break;
            case 0xFC:
                out.append("=FC");
                break;
            case ' ':
                out.append(escapeSpaces && i >= from ? "=20" : " ");
                break;
            default:
                out.append(static_cast<char>(c));
        }
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    // 0x80-0x9F are the only bytes where Windows-1252 differs from Latin-1;
    // the five undefined ones stay as their C1 code points.
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c <= 0x9F) {
            out.append(QChar(high[c - 0x80]));
        } else if (c < 0x20 || c == 0x7F) {
            // Control characters, tab included, become the replacement character, so they cannot
            // disturb the log.
            out.append(QChar(0xFFFD));
        } else {
            out.append(QChar(c));
        }
    }
    return out;
}

// Skips leading spaces, returns the first word and puts what follows the next run of spaces into
// rest, trailing spaces included: " add  bob 2" gives "add" and "bob 2". rest is written before
// the word is taken, so it must not point to text itself.
QByteArray splitWord(const QByteArray& text, QByteArray* rest) {
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == ' ') {
        ++begin;
    }
    qsizetype end = text.indexOf(' ', begin);
    if (end < 0) {
        end = text.size();
    }
    if (rest) {
        qsizetype next = end;
        while (next < text.size() && text.at(next) == ' ') {
            ++next;
        }
        *rest = text.mid(next);
    }
    return text.mid(begin, end - begin);
}

bool parseInt(const QByteArray& text, int* value) {
    // Ten characters hold the largest int, 2147483647; toInt() rejects larger ten-digit numbers.
    // On failure value is left untouched, which callers use to keep their defaults.
    if (text.isEmpty() || text.size() > 10) {
        return false;
    }
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || text.contains(' ') || text.contains('+')) {
        return false;
    }
    *value = v;
    return true;
}

QByteArray maskSecrets(const QByteArray& line) {
    // An optional answer tag "ZRK-<n>:" may stand in front of the command.
    qsizetype cmdStart = 0;
    if (line.startsWith("ZRK-")) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 4) {
            cmdStart = colon + 1;
        }
    }
    while (cmdStart < line.size() && line.at(cmdStart) == ' ') {
        ++cmdStart;
    }
    const QByteArray cmd = line.mid(cmdStart);
    QByteArray rest;
    const QByteArray word = splitWord(cmd, &rest);
    const QByteArray lower = word.toLower();
    // Number of words in front of the password.
    int keep = 0;
    // The words before the password stay readable: "/useradd bob 2 abc" becomes "/useradd bob 2
    // ****". A new command that takes a password has to be added here, or its line is logged in
    // full.
    if (lower == "/identify" || lower == "/userpassword") {
        keep = 1;
    } else if (lower == "/useradd") {
        keep = 2;
    } else {
        return line;
    }
    QByteArray kept = line.left(cmdStart) + word;
    for (int i = 0; i < keep; ++i) {
        QByteArray after;
        const QByteArray arg = splitWord(rest, &after);
        if (arg.isEmpty()) {
            return kept + (rest.isEmpty() ? QByteArray() : " ****");
        }
        kept += ' ' + arg;
        rest = after;
    }
    return rest.isEmpty() ? kept : kept + " ****";
}

}  // namespace addonsim
