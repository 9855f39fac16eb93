#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "text/DisplayWidth.h"

namespace {

TEST(DisplayWidth, CountsColumnsOfUtf8AndOtherBytesAsBytes) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build counts bytes, as the add-in does";
#endif
    const struct {
        std::string text;
        std::ptrdiff_t columns;
        bool valid;
    } cases[] = {
        {"", 0, true},
        {"plain\tASCII\r\n", 13, true},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         5, true},                              // Grüße: 7 bytes
        {"\xE6\xBC\xA2\xE5\xAD\x97", 4, true},  // 漢字: wide
        {"e\xCC\x81", 1, true},                 // e and a combining acute accent
        {"Gr\xFC\xDF"
         "e",
         5, false},                  // Grüße in Latin-1
        {"\xC3", 1, false},          // a character cut short
        {"\xED\xA0\x80", 3, false},  // a surrogate
        {"\xC0\xAF", 2, false},      // an overlong "/"
        // Long ASCII runs, read 32 bytes at a time, around other bytes.
        {"abcdefgh\xFF", 9, false},
        {"abcdefg\xC3\xBC"
         "h",
         9, true},  // a letter across two words
        {"abcdefghijklmnop\xC3", 17, false},
        {"abcdefghijklmnopqrstuvwxyz012345\x80", 33, false},
        {"abcdefghijklmnopqrstuvwxyz01234\xC3\xBC"
         "abcdefghijklmnopqrstuvwxyz01234",
         63, true},  // across two runs of 32
        {"abcdefghijklmnop\xE6\xBC\xA2"
         "abcdefgh",
         26, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.columns, text::DisplayWidth(c.text).value) << coretest::Visible(c.text);
        EXPECT_EQ(c.valid, text::IsValidUtf8(c.text)) << coretest::Visible(c.text);
    }
}

}  // namespace
