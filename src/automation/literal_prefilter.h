// A quick test before a pattern set's scan: the literal text every pattern needs (RE2 works it
// out), reduced to a few three-byte anchors looked for sixteen places at a time. A line that
// holds none of them cannot match any pattern, and most received lines hold none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LiteralPrefilter {
public:
    // More anchors than this and the test would cost about what the scan does: none is made.
    static constexpr int kMaxAnchors = 16;

    // Made from the patterns as the set compiles them (UTF-8, the set's options). False, and
    // every line passes, when some pattern needs no literal (as `\d+` or `.`), when a needed
    // literal has no three ASCII bytes in a row, or when the anchors would be too many.
    bool build(const std::vector<std::string>& patterns);
    int anchorCount() const { return int(m_anchors.size()); }

    // False only when no pattern can match `utf8`. A line with one of the two characters beyond
    // ASCII that match an ASCII letter without case (the Kelvin sign, the long "s") passes.
    bool mayMatch(std::string_view utf8) const;

private:
    struct Anchor {
        uint8_t value[3];
        uint8_t fold[3];  // 0x20 where the byte is a letter: either case matches
        // The same, each byte sixteen times: compared sixteen places at a time.
        alignas(16) uint8_t values[3][16];
        alignas(16) uint8_t folds[3][16];
    };
    std::vector<Anchor> m_anchors;
};
