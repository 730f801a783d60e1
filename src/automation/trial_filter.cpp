#include "automation/trial_filter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "automation/auto_event.h"

#ifdef ZARNIK_HAVE_RE2
#include <re2/filtered_re2.h>
#include <re2/re2.h>
#endif

namespace {

// Atoms shorter than this are not asked for: RE2 then counts the pattern as needing no word.
constexpr int kMinWordLength = 2;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c + ('a' - 'A'));
        }
    }
    return out;
}

// The words a line must hold for `pattern` to match it (lower case), as RE2 finds them from the
// pattern's structure; none when it cannot tell. Found on the pattern as the engine compiles it
// (UTF-8), so letter case and every character class are seen as the engine sees them.
std::optional<std::vector<std::string>> wordsOf(const QString& pattern) {
#ifdef ZARNIK_HAVE_RE2
    re2::FilteredRE2 filter(kMinWordLength);
    RE2::Options options;
    options.set_log_errors(false);
    const QByteArray utf8 = pattern.toUtf8();
    int id = -1;
    if (filter.Add(re2::StringPiece(utf8.constData(), size_t(utf8.size())), options, &id) !=
        RE2::NoError) {
        return std::nullopt;
    }
    std::vector<std::string> atoms;
    filter.Compile(&atoms);
    // A pattern that passes with no word found is one the words cannot tell.
    std::vector<int> passing;
    filter.AllPotentials({}, &passing);
    if (!passing.empty() || atoms.empty()) {
        return std::nullopt;
    }
    // A word with other characters than ASCII is lowered by Unicode's rules, which bytes of
    // the log's code page cannot be compared with one by one.
    if (!std::all_of(atoms.begin(), atoms.end(), [](const std::string& a) { return isAscii(a); })) {
        return std::nullopt;
    }
    return atoms;
#else
    Q_UNUSED(pattern);
    return std::nullopt;
#endif
}

// Copies [from, to) with A-Z lowered, eight bytes at a time: every byte of every block goes
// through here. A byte is upper case when, without its top bit, it lies in 'A'..'Z' and its top
// bit is clear.
char* lowerAscii(const char* from, const char* to, char* out) {
    for (; to - from >= 8; from += 8, out += 8) {
        quint64 word;
        std::memcpy(&word, from, 8);
        const quint64 seven = word & 0x7F7F7F7F7F7F7F7FULL;
        const quint64 aboveZ = seven + 0x2525252525252525ULL;  // top bit: byte > 'Z'
        const quint64 fromA = seven + 0x3F3F3F3F3F3F3F3FULL;   // top bit: byte >= 'A'
        const quint64 upper = ~word & (fromA ^ aboveZ) & 0x8080808080808080ULL;
        word |= upper >> 2;
        std::memcpy(out, &word, 8);
    }
    for (; from < to; ++from, ++out) {
        *out = *from >= 'A' && *from <= 'Z' ? char(*from + ('a' - 'A')) : *from;
    }
    return out;
}

}  // namespace

TrialFilter::TrialFilter(const QList<RuleConfig>& rules) {
    for (const RuleConfig& rule : rules) {
        std::optional<AutoEventKind> kind;
        if (!autoevent::eventFromName(rule.Event, &kind)) {
            continue;
        }
        if (rule.Match.isEmpty()) {
            // Every line of the kind matches: its marker tells those lines.
            const QLatin1StringView marker =
                kind ? autoevent::markerOf(*kind) : QLatin1StringView();
            if (marker.isEmpty()) {
                m_everyLine = true;
            } else {
                addWord(lowerAscii(std::string_view(marker.data(), size_t(marker.size()))));
            }
            continue;
        }
        const std::optional<std::vector<std::string>> words = wordsOf(rule.Match);
        if (!words) {
            m_everyLine = true;
            continue;
        }
        for (const std::string& word : *words) {
            addWord(word);
        }
    }
}

TrialFilter::~TrialFilter() = default;

void TrialFilter::addWord(std::string_view word) {
    // A word's lines hold every part of it: without its leading blanks, which are everywhere,
    // the search skips ahead to its first letter faster.
    while (!word.empty() && word.front() == ' ') {
        word.remove_prefix(1);
    }
    // A word that holds another needs no search of its own: the shorter one finds its lines.
    for (const std::string& known : m_words) {
        if (word.find(known) != std::string_view::npos) {
            return;
        }
    }
    std::erase_if(m_words,
                  [&](const std::string& known) { return known.find(word) != std::string::npos; });
    m_words.emplace_back(word);
}

void TrialFilter::candidates(QByteArrayView block, std::vector<qsizetype>& lines) {
    lines.clear();
    // The block as the rules see its lines: without colour codes and in lower case, its line
    // ends kept. A code is "^" and the character after it; a "^" ending a line goes alone, as
    // stripping a single line drops it.
    m_plain.resize(size_t(block.size()));
    char* out = m_plain.data();
    const char* in = block.data();
    const char* const end = in + block.size();
    while (in < end) {
        const auto* caret = static_cast<const char*>(std::memchr(in, '^', size_t(end - in)));
        const char* const stop = caret ? caret : end;
        out = lowerAscii(in, stop, out);
        in = stop;
        if (caret) {
            in = caret + 1;
            if (*in != '\n' && !(*in == '\r' && in + 1 < end && in[1] == '\n')) {
                ++in;
            }
        }
    }
    m_plain.resize(size_t(out - m_plain.data()));

    m_hits.clear();
    const std::string_view plain(m_plain);
    for (const std::string& word : m_words) {
        for (size_t at = plain.find(word); at != std::string_view::npos;
             at = plain.find(word, at)) {
            m_hits.push_back(qsizetype(at));
            // The rest of this line is already taken.
            at = plain.find('\n', at);
        }
    }
    std::sort(m_hits.begin(), m_hits.end());
    // Positions to line numbers: the line ends before each, counted once over the block.
    qsizetype line = 0;
    qsizetype counted = 0;
    for (const qsizetype hit : m_hits) {
        line += std::count(m_plain.cbegin() + counted, m_plain.cbegin() + hit, '\n');
        counted = hit;
        if (lines.empty() || lines.back() != line) {
            lines.push_back(line);
        }
    }
}
