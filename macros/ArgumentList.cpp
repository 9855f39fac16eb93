#include "macros/ArgumentList.h"

#include <algorithm>
#include <utility>

#include "macros/LineLayout.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

namespace arglist {

namespace {

const char kArgumentSeparator[] = "  : ";
const char kArgumentPromptSuffix[] = "_ARGUMENT";

char OpenerOf(char closer) {
    switch (closer) {
        case ')': return '(';
        case ']': return '[';
        default: return '{';
    }
}

// Tracks the brackets open at a point of a declaration. With angles, "<" and ">"
// count as a template's brackets; a ">" with no "<" open (as in "->") is plain.
class BracketDepth {
public:
    explicit BracketDepth(bool angles) : m_angles(angles) {}

    void Take(char c) {
        switch (c) {
            case '(':
            case '[':
            case '{': m_open.push_back(c); break;
            case '<':
                if (m_angles) m_open.push_back(c);
                break;
            case ')':
            case ']':
            case '}': Close(OpenerOf(c)); break;
            case '>':
                if (m_angles && !m_open.empty() && m_open.back() == '<') m_open.pop_back();
                break;
            default: break;
        }
    }
    bool AtTop() const { return m_open.empty(); }
    bool AngleLeftOpen() const { return std::find(m_open.begin(), m_open.end(), '<') != m_open.end(); }

private:
    // Closes the innermost matching bracket; "<" left open inside it were comparisons.
    void Close(char opener) {
        const auto match = std::find(m_open.rbegin(), m_open.rend(), opener);
        if (match == m_open.rend()) return;
        m_open.erase(std::next(match).base(), m_open.end());
    }

    bool m_angles;
    std::vector<char> m_open;
};

// The text between the first "(" and the ")" that matches it; false when unmatched.
bool InnerParameterText(const std::string& declaration, std::string& inner) {
    const std::size_t open = declaration.find('(');
    if (open == std::string::npos) return false;
    int depth = 0;
    for (std::size_t i = open; i < declaration.size(); ++i) {
        if (declaration[i] == '(') ++depth;
        if (declaration[i] != ')' || --depth != 0) continue;
        inner = declaration.substr(open + 1, i - open - 1);
        return true;
    }
    return false;
}

// Cuts at the commas outside brackets. Returns false when a "<" was never closed:
// it was then a comparison or a shift, not a template's bracket.
bool SplitAtTopLevelCommas(const std::string& inner, bool angles, std::vector<std::string>& pieces) {
    pieces.clear();
    BracketDepth depth(angles);
    std::string current;
    for (char c : inner) {
        if (c == ',' && depth.AtTop()) {
            pieces.push_back(current);
            current.clear();
            continue;
        }
        depth.Take(c);
        current += c;
    }
    pieces.push_back(current);
    return !depth.AngleLeftOpen();
}

std::string CollapseBlanks(const std::string& text) {
    std::string result;
    bool inBlank = false;
    for (char c : text) {
        if (text::IsBlank(c)) {
            inBlank = true;
            continue;
        }
        if (inBlank && !result.empty()) result += ' ';
        inBlank = false;
        result += c;
    }
    return result;
}

// One parameter without its first word (the type, or its first part); empty when
// the parameter is a single word.
std::string ArgumentOf(const std::string& parameter, bool angles) {
    const std::string piece = text::Trim(parameter);
    BracketDepth depth(angles);
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (text::IsBlank(piece[i]) && depth.AtTop()) return CollapseBlanks(piece.substr(i));
        depth.Take(piece[i]);
    }
    return std::string();
}

}  // namespace

std::vector<std::string> ParseArguments(const std::string& declaration) {
    std::vector<std::string> arguments;
    std::string inner;
    if (!InnerParameterText(text::Trim(declaration), inner)) return arguments;

    std::vector<std::string> parameters;
    bool angles = SplitAtTopLevelCommas(inner, true, parameters);
    if (!angles) SplitAtTopLevelCommas(inner, false, parameters);

    for (const std::string& parameter : parameters) {
        std::string argument = ArgumentOf(parameter, angles);
        if (!argument.empty()) arguments.push_back(std::move(argument));
    }
    return arguments;
}

bool HasParameterList(const std::string& declaration) {
    std::string inner;
    return InnerParameterText(text::Trim(declaration), inner);
}

std::string ArgumentEntry(const std::string& argument) {
    return argument + kArgumentSeparator + prompts::TokenFor(argument + kArgumentPromptSuffix);
}

// Negative room (no line feed after the tag) fits no entry.
std::string ArgumentListText(const std::vector<std::string>& arguments, std::ptrdiff_t room,
                             std::vector<std::string>* leftOut) {
    std::string list;
    for (const std::string& argument : arguments) {
        std::string entry = ArgumentEntry(argument);
        if (static_cast<std::ptrdiff_t>(entry.size()) + layout::kRightMargin > room) {
            if (leftOut) leftOut->push_back(argument);
            continue;
        }
        entry.resize(static_cast<std::size_t>(room - layout::kRightMargin), ' ');
        list += entry;
        list += '\n';
    }
    return list;
}

}  // namespace arglist
