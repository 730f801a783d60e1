// Many regular expressions tried against one text in a single pass (RE2::Set): with hundreds of
// rules a received line still costs one scan, not one per rule.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <string>
#include <string_view>

// A line's text in UTF-8 for the patterns, its storage kept from line to line.
class Utf8Text {
public:
    std::string_view set(QStringView text);
    // `raw` as StripColorCodes() and trimmed() leave it, in UTF-8, in one pass: every received
    // line goes through this.
    std::string_view setPlain(QStringView raw);
    std::string_view setLatin1(QLatin1StringView text);

private:
    std::string m_bytes;
};

class PatternSet {
public:
    PatternSet();
    ~PatternSet();
    PatternSet(PatternSet&&) noexcept;
    PatternSet& operator=(PatternSet&&) noexcept;

    // Why the pattern cannot be used, empty when it can. Patterns are RE2's syntax (no
    // back-references or look-around), matched anywhere in the text unless anchored.
    static QString check(const QString& pattern);

    // Adds a pattern that passed check(); returns its index (0, 1, ...), -1 when refused.
    int add(const QString& pattern);
    // Ends adding. False when the set could not be built (too large for its memory budget).
    bool compile();
    bool empty() const { return m_count == 0; }

    // The indexes of the patterns found in `utf8`, ascending; the common case of no match costs
    // one quick pass.
    void match(std::string_view utf8, QList<int>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_count = 0;
};
