/*
 * Measures and validates UTF-8 by alternating two steps: AsciiPrefix skips a run of plain bytes
 * quickly, then DecodeAt examines the one character that stopped it. DisplayWidth adds a column
 * for each skipped byte and lets CharacterAt measure the rest, while IsValidUtf8 gives up at the
 * first byte that DecodeAt refuses.
 */
#include "text/DisplayWidth.h"

#include <cstdint>
#include <cstring>

#ifdef TAVELIN_HAVE_UTF8PROC
#include <utf8proc.h>
#endif

namespace text {

namespace {

// The length of the valid UTF-8 character at at, or 0; its code point into cp.
std::size_t DecodeAt(std::string_view text, std::size_t at, long& cp) {
    // Needs at < text.size(). cp is meaningful only when the result is not 0, since a refused
    // sequence may leave a partial value there.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    long min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below the minimum of 0x80), surrogates and
    // values past the Unicode range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::size_t CharacterAt(std::string_view text, std::size_t at, ColumnCount& columns) {
    long cp = 0;
    const std::size_t length = DecodeAt(text, at, cp);
    // Joins ASCII (1) and undecodable bytes (0); returning 1 for both keeps DisplayWidth's loop
    // moving.
    if (length <= 1) {
        columns = ColumnCount{1};
        return 1;
    }
#ifdef TAVELIN_HAVE_UTF8PROC
    const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
    columns = ColumnCount{width < 0 ? 1 : width};
#else
    columns = ColumnCount{1};
#endif
    return length;
}

ColumnCount DisplayWidth(std::string_view text) {
    ColumnCount total;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t ascii = AsciiPrefix(text.substr(at));
        total.value += static_cast<std::ptrdiff_t>(ascii);
        at += ascii;
        if (at == text.size()) break;
        ColumnCount columns;
        at += CharacterAt(text, at, columns);
        total = total + columns;
    }
    return total;
}

std::size_t AsciiPrefix(std::string_view text) {
    const std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t at = 0;
    // Tests 32 bytes at a time. A block with a high bit set is left to the byte loop below, which
    // finds the exact place and also handles a shorter tail.
    for (std::uint64_t words[4]; text.size() - at >= sizeof words; at += sizeof words) {
        std::memcpy(words, text.data() + at, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // The texts are mostly ASCII.
        at += AsciiPrefix(text.substr(at));
        if (at == text.size()) break;
        long cp = 0;
        const std::size_t length = DecodeAt(text, at, cp);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace text
