// Line framing and byte-level text helpers of the simulator's wire protocol.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace addonsim {

// Cuts a received byte stream into lines. A line ends at LF; one CR right
// before the LF belongs to the line end, so both CR LF and a lone LF work.
class LineSplitter {
public:
    explicit LineSplitter(qsizetype maxLine = 64 * 1024) : maxLine_(maxLine) {}

    // Appends data and moves every finished line to out. Returns false when a
    // line (finished or not) exceeds the cap; the splitter then drops its
    // buffer and the caller should drop the peer.
    bool feed(const QByteArray& data, QList<QByteArray>& out);
    qsizetype pendingSize() const { return pending_.size(); }

private:
    QByteArray pending_;
    qsizetype maxLine_;
};

// Replaces the Windows-1252 bytes of ß ö ä ü by the escapes "=DF", "=F6",
// "=E4", "=FC"; with escapeSpaces also every space from position `from` on by
// "=20".
QByteArray escapeText(const QByteArray& text, bool escapeSpaces, qsizetype from = 0);

// Windows-1252 bytes to text, for readable console output only.
QString fromWindows1252(const QByteArray& bytes);

// Hides the password in lines that carry one (/identify, /useradd,
// /userpassword, also behind an answer tag) by "****"; other lines unchanged.
QByteArray maskSecrets(const QByteArray& line);

// Splits off the first space-separated word; rest gets the text after the
// spaces that follow it (inner spaces of rest are kept).
QByteArray splitWord(const QByteArray& text, QByteArray* rest);

// Strict decimal integer (optional sign); false on anything else.
bool parseInt(const QByteArray& text, int* value);

}  // namespace addonsim
