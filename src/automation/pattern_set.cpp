#include "automation/pattern_set.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifdef ZARNIK_HAVE_RE2
#include <re2/re2.h>
#include <re2/set.h>

#include "automation/literal_prefilter.h"

#include <string>
#include <vector>
#else
#include <QRegularExpression>
#endif

namespace {

#ifdef ZARNIK_HAVE_RE2
RE2::Options options() {
    RE2::Options o;
    o.set_log_errors(false);
    // Hundreds of patterns make a large automaton; the default budget would refuse them.
    o.set_max_mem(int64_t(64) << 20);
    return o;
}
#endif

}  // namespace

#ifdef ZARNIK_HAVE_RE2
struct PatternSet::Impl {
    RE2::Set set{options(), RE2::UNANCHORED};
    std::vector<std::string> sources;  // for the prefilter, made as the set compiles
    LiteralPrefilter prefilter;
    bool compiled = false;
};
#else
// Without RE2 (the Windows libraries lack it so far) the patterns are tried one after another.
struct PatternSet::Impl {
    QList<QRegularExpression> patterns;
    bool compiled = false;
};
#endif

PatternSet::PatternSet() : m_impl(std::make_unique<Impl>()) {}
PatternSet::~PatternSet() = default;
PatternSet::PatternSet(PatternSet&&) noexcept = default;
PatternSet& PatternSet::operator=(PatternSet&&) noexcept = default;

QString PatternSet::check(const QString& pattern) {
#ifdef ZARNIK_HAVE_RE2
    const QByteArray utf8 = pattern.toUtf8();
    const RE2 re(re2::StringPiece(utf8.constData(), size_t(utf8.size())), options());
    return re.ok() ? QString() : QString::fromStdString(re.error());
#else
    // The same patterns are refused as with RE2, so a rule works alike on every system.
    static const QRegularExpression beyondRe2(
        QStringLiteral(R"(\(\?(=|!|<=|<!|>|R|\d)|\\([1-9]|k<|g))"));
    if (pattern.contains(beyondRe2)) {
        return QStringLiteral("back-references and look-around are not supported");
    }
    const QRegularExpression re(pattern);
    return re.isValid() ? QString() : re.errorString();
#endif
}

int PatternSet::add(const QString& pattern) {
    if (m_impl->compiled) {
        return -1;
    }
#ifdef ZARNIK_HAVE_RE2
    const QByteArray utf8 = pattern.toUtf8();
    std::string error;
    const int index =
        m_impl->set.Add(re2::StringPiece(utf8.constData(), size_t(utf8.size())), &error);
    if (index < 0) {
        return -1;
    }
    m_impl->sources.emplace_back(utf8.constData(), size_t(utf8.size()));
#else
    QRegularExpression re(pattern);
    if (!re.isValid()) {
        return -1;
    }
    const int index = int(m_impl->patterns.size());
    m_impl->patterns.append(re);
#endif
    m_count = index + 1;
    return index;
}

bool PatternSet::compile() {
#ifdef ZARNIK_HAVE_RE2
    m_impl->compiled = m_count == 0 || m_impl->set.Compile();
    if (m_impl->compiled) {
        m_impl->prefilter.build(m_impl->sources);
    }
    m_impl->sources = {};
#else
    m_impl->compiled = true;
#endif
    return m_impl->compiled;
}

void PatternSet::match(std::string_view utf8, QList<int>& out) const {
    out.clear();
    if (m_count == 0 || !m_impl->compiled) {
        return;
    }
#ifdef ZARNIK_HAVE_RE2
    if (!m_impl->prefilter.mayMatch(utf8)) {
        return;
    }

    const re2::StringPiece text(utf8.data(), utf8.size());
    // Without a list to fill, the set answers whether anything matches in a quicker pass; most
    // lines match nothing.
    if (!m_impl->set.Match(text, nullptr)) {
        return;
    }
    std::vector<int> found;
    m_impl->set.Match(text, &found);
    std::sort(found.begin(), found.end());
    for (const int index : found) {
        out.append(index);
    }
#else
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    for (qsizetype i = 0; i < m_impl->patterns.size(); ++i) {
        if (m_impl->patterns[i].match(text).hasMatch()) {
            out.append(int(i));
        }
    }
#endif
}

namespace {

// Writes one character (a pair of surrogates counts as one) at `out`; returns the end.
inline char* encode(char32_t c, const char16_t*& from, const char16_t* end, char* out) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c < 0xDC00 && from < end && *from >= 0xDC00 && *from < 0xE000) {
        const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*from++) - 0xDC00);
        *out++ = char(0xF0 | (u >> 18));
        *out++ = char(0x80 | ((u >> 12) & 0x3F));
        *out++ = char(0x80 | ((u >> 6) & 0x3F));
        *out++ = char(0x80 | (u & 0x3F));
    } else if (c >= 0xD800 && c < 0xE000) {
        // A surrogate without its pair becomes "?", as Qt's own conversion makes it.
        *out++ = '?';
    } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

inline bool isBlank(char32_t c) {
    return c == ' ' || (c >= 9 && c <= 13) || (c >= 0x80 && QChar::isSpace(c));
}

}  // namespace

std::string_view Utf8Text::set(QStringView text) {
    // Written by hand into kept storage: the conversion of every received line would otherwise
    // cost an allocation each.
    const size_t need = size_t(text.size()) * 3;
    if (m_bytes.size() < need) {
        m_bytes.resize(need);
    }
    char* out = m_bytes.data();
    const char16_t* from = text.utf16();
    const char16_t* end = from + text.size();
    while (from < end) {
#ifdef __SSE2__
        // Plain ASCII is most of every line: eight characters at a time where the processor
        // can.
        const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        while (end - from >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, notAscii), zero)) !=
                0xFFFF) {
                break;
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chars, chars));
            out += 8;
            from += 8;
        }
#endif
        while (from < end && *from < 0x80) {
            *out++ = char(*from++);
        }
        if (from == end) {
            break;
        }
        const char32_t c = *from++;
        out = encode(c, from, end, out);
    }
    return std::string_view(m_bytes.data(), size_t(out - m_bytes.data()));
}

std::string_view Utf8Text::setLatin1(QLatin1StringView text) {
    const size_t need = size_t(text.size()) * 2;
    if (m_bytes.size() < need) {
        m_bytes.resize(need);
    }
    char* out = m_bytes.data();
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *out++ = c;
        } else {
            *out++ = char(0xC0 | (b >> 6));
            *out++ = char(0x80 | (b & 0x3F));
        }
    }
    return std::string_view(m_bytes.data(), size_t(out - m_bytes.data()));
}

std::string_view Utf8Text::setPlain(QStringView raw) {
    const size_t need = size_t(raw.size()) * 3;
    if (m_bytes.size() < need) {
        m_bytes.resize(need);
    }
    char* const begin = m_bytes.data();
    char* out = begin;
    const char16_t* from = raw.utf16();
    const char16_t* end = from + raw.size();
    while (from < end) {
        // Plain ASCII between the codes is most of every line: eight characters at a time
        // where the processor can.
#ifdef __SSE2__
        const __m128i caret = _mm_set1_epi16('^');
        const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        while (end - from >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i special =
                _mm_or_si128(_mm_cmpeq_epi16(chars, caret),
                             _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(chars, notAscii), zero),
                                           _mm_set1_epi16(-1)));
            if (_mm_movemask_epi8(special) != 0) {
                break;
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chars, chars));
            out += 8;
            from += 8;
        }
#endif
        while (from < end && *from < 0x80 && *from != u'^') {
            *out++ = char(*from++);
        }
        if (from == end) {
            break;
        }
        const char32_t c = *from++;
        if (c == u'^') {
            // A code: "^" and the character after it; a lone "^" at the end goes alone.
            if (from < end) {
                ++from;
            }
            continue;
        }
        out = encode(c, from, end, out);
    }
    // Trimmed afterwards: blanks other than ASCII's are rare at either end.
    const auto charAt = [](const char* p, int* length) {
        const auto b = uchar(*p);
        *length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = *length == 1 ? b : b & (0x3F >> (*length - 1));
        for (int i = 1; i < *length; ++i) {
            c = (c << 6) | (uchar(p[i]) & 0x3F);
        }
        return c;
    };
    const char* first = begin;
    int length = 0;
    while (first < out && isBlank(charAt(first, &length))) {
        first += length;
    }
    const char* last = out;
    while (last > first) {
        const char* start = last - 1;
        while (start > first && (uchar(*start) & 0xC0) == 0x80) {
            --start;
        }
        if (!isBlank(charAt(start, &length))) {
            break;
        }
        last = start;
    }
    return std::string_view(first, size_t(last - first));
}
