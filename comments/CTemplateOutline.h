#pragma once
// What every comment made from a template holds, read from the template's
// text alone in one pass: its lines without macros stand in the comment in
// their order, each at the start of a line of its own and with at least its
// bytes up to its last blanks, and the comment begins as one of its first
// lines does. So a text too short for it, or whose first line begins
// otherwise, is told at once, whatever the template costs to search.
#include <cstddef>
#include <string>
#include <vector>

namespace recognition {

class CTemplateOutline {
public:
    // The template is read no further than a text of room bytes can hold:
    // past that, no start of such a text can hold the comment.
    CTemplateOutline(const std::string& templateText, const std::vector<std::string>& userNames,
                     std::size_t room);

    // False where no comment of the template can start at start of the text.
    bool MayHold(const std::string& text, std::size_t start) const;

private:
    // A line that may begin the comment: the whole line, where it has no
    // macro, else what stands in front of its first "$".
    struct Opening {
        std::string text;
        bool literal;
    };

    bool HasMacro(const char* begin, const char* end) const;
    bool OpensAt(const std::string& text, std::size_t start) const;

    std::vector<std::string> m_namesWithoutDollar;  // user macro names that a "$" does not give away
    std::size_t m_literalLines = 0;
    std::size_t m_literalBytes = 0;
    std::vector<Opening> m_openings;
};

}  // namespace recognition
