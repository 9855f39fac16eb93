#pragma once
// Display columns of UTF-8 text, kept apart from byte counts by their own
// type. A valid UTF-8 character counts as wide as a terminal shows it (East
// Asian wide characters 2, combining marks 0, from utf8proc's tables); an
// ASCII byte, control bytes included, counts 1, and so does every byte that
// is no part of a valid character, so that text in another code page counts
// as its bytes. Without utf8proc (the Windows build, which counts bytes as
// the add-in does) every character counts 1.
#include <cstddef>
#include <string_view>

namespace text {

struct ColumnCount {
    std::ptrdiff_t value = 0;

    friend ColumnCount operator+(ColumnCount a, ColumnCount b) { return {a.value + b.value}; }
    friend ColumnCount operator-(ColumnCount a, ColumnCount b) { return {a.value - b.value}; }
    friend bool operator<(ColumnCount a, ColumnCount b) { return a.value < b.value; }
    friend bool operator>(ColumnCount a, ColumnCount b) { return a.value > b.value; }
    friend bool operator<=(ColumnCount a, ColumnCount b) { return a.value <= b.value; }
    friend bool operator>=(ColumnCount a, ColumnCount b) { return a.value >= b.value; }
    friend bool operator==(ColumnCount a, ColumnCount b) { return a.value == b.value; }
    friend bool operator!=(ColumnCount a, ColumnCount b) { return a.value != b.value; }
};

// The bytes of the character at at (1 for a byte that begins none) and its columns.
std::size_t CharacterAt(std::string_view text, std::size_t at, ColumnCount& columns);

ColumnCount DisplayWidth(std::string_view text);

// Whether the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

// The length of the text's first run of ASCII bytes, read a word at a time.
std::size_t AsciiPrefix(std::string_view text);
// Whether every byte of the text is ASCII.
inline bool IsAscii(std::string_view text) { return AsciiPrefix(text) == text.size(); }

}  // namespace text
