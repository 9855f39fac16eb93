/*
 * Compares texts or lists of texts for exact equality and builds a failure message for the test
 * framework. Equal values return at once, so the work of locating and printing a difference is
 * done on failure only. For two texts the message narrows down from the byte offset to the line
 * around it, then to the whole texts.
 */
#include "tests/support/VisibleBytes.h"

namespace testsupport {

namespace {

// In quotes, so that blanks at either end show.
std::string Quoted(const std::string& bytes) { return "\"" + Visible(bytes) + "\""; }

// The line of s that holds byte at (or the end), line feed included.
std::string LineAround(const std::string& s, std::size_t at) {
    // The search starts before at, so a line feed at at itself still belongs to the line it ends:
    // in "ab\ncd", 2 gives "ab\n" and 3 gives "cd".
    const std::size_t begin = at == 0 ? 0 : s.rfind('\n', at - 1);
    const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    const std::size_t end = s.find('\n', from);
    return s.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
}

}  // namespace

::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    // If one text begins the other, at stops at the shorter size, which LineAround accepts.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return ::testing::AssertionFailure()
           << "the bytes differ from byte " << at
           << " on\n  expected line: " << Quoted(LineAround(expected, at))
           << "\n  actual line:   " << Quoted(LineAround(actual, at)) << "\n  expected: " << Quoted(expected)
           << "\n  actual:   " << Quoted(actual);
}

::testing::AssertionResult SameBytes(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the lists differ\n  expected: " << Visible(expected) << "\n  actual:   " << Visible(actual);
}

::testing::AssertionResult SameVisible(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  expected:\n" << expected << "\n  actual:\n" << actual;
}

}  // namespace testsupport
