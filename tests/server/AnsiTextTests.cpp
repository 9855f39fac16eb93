// The ANSI conversions every Windows-side part shares: where each one stops,
// and what null and empty input give.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/VisibleBytes.h"
#include "win/AnsiText.h"

namespace {

using testsupport::Visible;
using namespace std::string_literals;

// Length -1 means up to the first zero; any other length is the exact number of characters, so 5
// carries the embedded zero along and 0 gives nothing. A null pointer gives an empty text even
// with length 3.
TEST(AnsiText, ToAnsiStopsAtTheZeroOnlyWithoutALength) {
    const wchar_t text[] = L"ab\0cd";
    const struct {
        const wchar_t* text;
        int length;
        std::string expected;
    } cases[] = {
        {text, -1, "ab"}, {text, 5, "ab\0cd"s},          {text, 1, "a"},    {text, 0, ""},
        {L"", -1, ""},    {L"line\r\n", -1, "line\r\n"}, {nullptr, -1, ""}, {nullptr, 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Visible(c.expected), Visible(win::ToAnsi(c.text, c.length))) << "length " << c.length;
    }
}

TEST(AnsiText, BstrToAnsiKeepsEveryCharacterOfTheString) {
    EXPECT_EQ("", win::BstrToAnsi(nullptr));
    win::UniqueBstr empty(::SysAllocString(L""));
    EXPECT_EQ("", win::BstrToAnsi(empty.get()));
    // The explicit count of 5 covers a, the zero, b and the line end; SysAllocString would stop
    // after the a.
    win::UniqueBstr zeros(::SysAllocStringLen(L"a\0b\r\n", 5));
    EXPECT_EQ(Visible("a\0b\r\n"s), Visible(win::BstrToAnsi(zeros.get())));
}

TEST(AnsiText, ToWideAndToBstrKeepEveryByte) {
    const std::string texts[] = {"", "plain", "a\0b"s, "x\r\ny\n"};
    for (const std::string& text : texts) {
        const std::wstring wide = win::ToWide(text);
        // The size is passed on because -1 would cut the third text down to "a".
        EXPECT_EQ(Visible(text), Visible(win::ToAnsi(wide.c_str(), static_cast<int>(wide.size()))));

        win::UniqueBstr bstr = win::ToBstr(text);
        // The length check can't show this, since SysStringLen returns 0 for a null BSTR as well.
        ASSERT_TRUE(bstr) << "an empty text is an empty BSTR, not a null one";
        EXPECT_EQ(text.size(), ::SysStringLen(bstr.get())) << Visible(text);
        EXPECT_EQ(Visible(text), Visible(win::BstrToAnsi(bstr.get())));
    }
}

}  // namespace
