#include "automation/literal_prefilter.h"

#include <re2/filtered_re2.h>
#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Atoms shorter than this make their pattern one that needs no literal.
constexpr int kMinAtom = 3;

// The only characters beyond ASCII that match an ASCII letter without case (the Kelvin sign
// "k" and the long "s"), in UTF-8. A line holding one goes to the set untested.
constexpr std::string_view kKelvin = "\xE2\x84\xAA";
constexpr std::string_view kLongS = "\xC5\xBF";

bool ascii(unsigned char c) {
    return c < 0x80;
}

}  // namespace

bool LiteralPrefilter::build(const std::vector<std::string>& patterns) {
    m_anchors.clear();
    if (patterns.empty()) {
        return false;
    }
    RE2::Options options;
    options.set_log_errors(false);
    options.set_max_mem(int64_t(64) << 20);
    re2::FilteredRE2 filter(kMinAtom);
    for (const std::string& pattern : patterns) {
        int id = 0;
        if (filter.Add(pattern, options, &id) != RE2::NoError) {
            return false;
        }
    }
    std::vector<std::string> atoms;
    filter.Compile(&atoms);
    // A pattern that is a candidate with no atom found needs no literal: every line may match.
    std::vector<int> unfiltered;
    filter.AllPotentials({}, &unfiltered);
    if (!unfiltered.empty() || atoms.empty()) {
        return false;
    }
    // A match needs one of the atoms in the lowercased line, so any three ASCII bytes in a row
    // of it. Each atom's such windows, lowercased and without repeats:
    using Window = std::array<uint8_t, 3>;
    std::vector<std::vector<Window>> windows;
    for (const std::string& atom : atoms) {
        // Caseless, these stand for ASCII letters too: the atom says too little.
        if (atom.find(kKelvin) != std::string::npos || atom.find(kLongS) != std::string::npos) {
            return false;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(atom.data());
        std::vector<Window> own;
        for (size_t at = 0; at + 3 <= atom.size(); ++at) {
            if (ascii(bytes[at]) && ascii(bytes[at + 1]) && ascii(bytes[at + 2])) {
                Window w{};
                for (size_t k = 0; k < 3; ++k) {
                    const uint8_t c = bytes[at + k];
                    w[k] = c >= 'A' && c <= 'Z' ? uint8_t(c | 0x20) : c;
                }
                own.push_back(w);
            }
        }
        if (own.empty()) {
            return false;
        }
        std::sort(own.begin(), own.end());
        own.erase(std::unique(own.begin(), own.end()), own.end());
        windows.push_back(std::move(own));
    }
    // As few anchors as will do: again and again the window most atoms not yet served hold
    // (words that share a part, as "wallhack" and "speedhack", share an anchor).
    std::vector<bool> served(windows.size(), false);
    size_t left = windows.size();
    std::vector<Anchor> anchors;
    while (left > 0) {
        std::map<Window, int> counts;
        for (size_t a = 0; a < windows.size(); ++a) {
            if (!served[a]) {
                for (const Window& w : windows[a]) {
                    ++counts[w];
                }
            }
        }
        const auto best =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& x, const auto& y) { return x.second < y.second; });
        if (anchors.size() == size_t(kMaxAnchors)) {
            return false;
        }
        Anchor anchor{};
        for (size_t k = 0; k < 3; ++k) {
            anchor.value[k] = best->first[k];
            anchor.fold[k] = best->first[k] >= 'a' && best->first[k] <= 'z' ? 0x20 : 0;
            std::memset(anchor.values[k], anchor.value[k], sizeof anchor.values[k]);
            std::memset(anchor.folds[k], anchor.fold[k], sizeof anchor.folds[k]);
        }
        anchors.push_back(anchor);
        for (size_t a = 0; a < windows.size(); ++a) {
            if (!served[a] &&
                std::binary_search(windows[a].begin(), windows[a].end(), best->first)) {
                served[a] = true;
                --left;
            }
        }
    }
    m_anchors = std::move(anchors);
    return true;
}

bool LiteralPrefilter::mayMatch(std::string_view utf8) const {
    if (m_anchors.empty()) {
        return true;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
#ifdef __SSE2__
    const auto is = [](const __m128i& t, unsigned char c) {
        return _mm_cmpeq_epi8(t, _mm_set1_epi8(char(c)));
    };
    const auto load = [](const uint8_t* p) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Whether an anchor, or a character that folds onto an ASCII letter, starts at one of the
    // sixteen places from `p` (which may be read eighteen bytes on).
    const auto block = [&](const unsigned char* p) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i t2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        __m128i hits =
            _mm_or_si128(_mm_and_si128(_mm_and_si128(is(t0, 0xE2), is(t1, 0x84)), is(t2, 0xAA)),
                         _mm_and_si128(is(t0, 0xC5), is(t1, 0xBF)));
        for (const Anchor& a : m_anchors) {
            hits = _mm_or_si128(
                hits,
                _mm_and_si128(
                    _mm_and_si128(
                        _mm_cmpeq_epi8(_mm_or_si128(t0, load(a.folds[0])), load(a.values[0])),
                        _mm_cmpeq_epi8(_mm_or_si128(t1, load(a.folds[1])), load(a.values[1]))),
                    _mm_cmpeq_epi8(_mm_or_si128(t2, load(a.folds[2])), load(a.values[2]))));
        }
        return _mm_movemask_epi8(hits) != 0;
    };
    size_t i = 0;
    for (; i + 18 <= n; i += 16) {
        if (block(text + i)) {
            return true;
        }
    }
    // The last places from a copy padded with zeros (an anchor that held a zero byte could only
    // make the set scan a line it need not have).
    alignas(16) unsigned char tail[64] = {};
    std::memcpy(tail, text + i, n - i);
    for (size_t at = 0; i + at < n; at += 16) {
        if (block(tail + at)) {
            return true;
        }
    }
    return false;
#else
    if (utf8.find(kKelvin) != std::string_view::npos ||
        utf8.find(kLongS) != std::string_view::npos) {
        return true;
    }
    for (size_t i = 0; i + 3 <= n; ++i) {
        for (const Anchor& a : m_anchors) {
            if ((text[i] | a.fold[0]) == a.value[0] && (text[i + 1] | a.fold[1]) == a.value[1] &&
                (text[i + 2] | a.fold[2]) == a.value[2]) {
                return true;
            }
        }
    }
    return false;
#endif
}
