/*
 * Converts between Windows-1252 bytes and QString, and makes such bytes fit for a log line. One
 * table serves both directions: indexed by byte when decoding, searched by character when
 * encoding.
 */
#include "text.h"

namespace ts2sim {

namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

// Does not fail: a byte without a character becomes U+FFFD.
QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kHighTable[b - 0x80]) : QChar(b));
    }
    return text;
}

// Refuses the whole text at the first character that has no byte and then leaves bytes untouched.
// Characters beyond U+FFFF arrive as two surrogates and are refused too.
bool toWindows1252(const QString& text, QByteArray* bytes) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i) {
            // U+FFFD marks the table's gaps; without the second test it would be encoded as the
            // first gap, 0x81.
            if (kHighTable[i] == u && u != 0xFFFD) {
                found = i;
            }
        }
        if (found < 0) {
            return false;
        }
        out.append(static_cast<char>(0x80 + found));
    }
    *bytes = out;
    return true;
}

QString printable(const QByteArray& bytes, qsizetype maxChars) {
    // One byte is one character here, so cutting before the conversion cannot split any.
    const QString text = fromWindows1252(bytes.left(maxChars));
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7F) {
            // A line feed becomes the four characters \x0a, so the result can be longer than
            // maxChars.
            out.append(QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0')));
        } else {
            out.append(ch);
        }
    }
    if (bytes.size() > maxChars) {
        out.append(QStringLiteral("..."));
    }
    return out;
}

}  // namespace ts2sim
