#pragma once
// The unified diff of two texts of one file, as diff -u writes it, with three
// lines of context; the lines are compared with their CR, and a last line
// without its line end is marked "\ No newline at end of file". The shortest
// edit script comes from Debian's dtl, run on the lines between the ones
// the two texts share at their start and at their end.
#include <string>
#include <vector>

class CUnifiedDiff {
public:
    // Empty when the texts are the same.
    static std::string Of(const std::string& path, const std::string& before, const std::string& after);

private:
    struct Lines {
        std::vector<std::string> lines;  // without their line feeds
        bool lastEnded = true;           // the last line has its line feed
    };
    static Lines LinesOf(const std::string& text);
};
