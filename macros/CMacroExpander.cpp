#include "macros/CMacroExpander.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "macros/CSystemClock.h"
#include "macros/IClock.h"
#include "macros/IHostTexts.h"
#include "macros/IUserPrompt.h"
#include "text/TextOps.h"

namespace {

const char kAskToUser[] = "$ASKTOUSER";
const int kAskToUserLength = 10;
const char kArgumentTag[] = "$FUNCTIONARGUMENT$";
const char kNoArguments[] = "None";
const char kArgumentSeparator[] = "  : ";
const char kArgumentPromptSuffix[] = "_ARGUMENT$";

// The last five characters of a line (its border and line end) are never written.
const int kRightMargin = 5;
// A continuation line keeps the first three characters of its line.
const int kKeptPrefix = 3;
// At most this many runs of the line pass for one value (built-in, user and
// prompt passes alike): pieces next to the kept margins may form the name anew.
const int kMaxLinePassRuns = 11;

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    std::string text;
    text.reserve(total);
    for (const std::string& line : lines) text += line;
    return text;
}

// The line pass for one value, run again while it wraps. A value that holds its
// own name is run once only: each further run would expand nothing but the
// value's own copy, and the text would grow without end.
void RunLinePass(const std::string& name, std::vector<std::string>& lines, const std::string& value) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1; CMacroExpander::ReplaceInLines(name, lines, value, 0); ++run) {
        if (holdsOwnName || run == kMaxLinePassRuns) break;
    }
}

std::string ReplaceThroughLines(const std::string& text, const std::string& name,
                                const std::string& value) {
    if (text.find(name) == std::string::npos) return text;
    std::vector<std::string> lines = CMacroExpander::SplitLines(text);
    RunLinePass(name, lines, value);
    return JoinLines(lines);
}

std::string FormatDate(const CalendarDate& date) {
    // strftime's "%d/%m/%Y", written out so that every C runtime gives the same digits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buffer;
}

// --- argument lists -------------------------------------------------------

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
            case '(': case '[': case '{':
                m_open.push_back(c);
                break;
            case '<':
                if (m_angles) m_open.push_back(c);
                break;
            case ')': case ']': case '}':
                Close(OpenerOf(c));
                break;
            case '>':
                if (m_angles && !m_open.empty() && m_open.back() == '<') m_open.pop_back();
                break;
            default:
                break;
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

CMacroExpander::CMacroExpander() = default;

CMacroExpander::~CMacroExpander() = default;

std::string CMacroExpander::Expand(std::string text, int promptMode) {
    RefreshBuiltInMacros();
    text = ExpandBuiltInMacros(std::move(text));
    text = ExpandUserMacros(std::move(text));
    return promptMode != 0 ? ExpandPromptsInLines(std::move(text)) : ExpandPromptsPlain(std::move(text));
}

ReadStatus CMacroExpander::LoadMacroFile(const std::string& fileName) {
    return m_macroFile.Read(CFileAccess::JoinPath(m_directory, fileName), m_macroNames, m_macroValues);
}

ReadStatus CMacroExpander::ReloadMacroFile() {
    return m_macroFile.Read(m_macroFile.GetPath(), m_macroNames, m_macroValues);
}

void CMacroExpander::RefreshBuiltInMacros() {
    m_builtInNames.clear();
    m_builtInValues.clear();

    std::string documentName, documentFullName, selection, projectName;
    if (m_hostAccess != nullptr) {
        documentName = m_hostAccess->GetDocumentName();
        documentFullName = m_hostAccess->GetDocumentFullName();
        selection = m_hostAccess->GetSelectionText();
        projectName = m_hostAccess->GetActiveProjectName();
    }
    CSystemClock systemClock;
    IClock& clock = m_clock != nullptr ? *m_clock : systemClock;

    m_builtInNames = {"$FILENAME$", "$FILENAMEWPATH$", "$SELECTION$", "$PROJECT$", "$DATE$"};
    m_builtInValues = {documentName, documentFullName, text::Trim(selection), projectName,
                       FormatDate(clock.Today())};
}

std::string CMacroExpander::ExpandBuiltInMacros(std::string text) const {
    for (std::size_t i = 0; i < m_builtInNames.size(); ++i) {
        const std::string& name = m_builtInNames[i];
        const std::string& value = m_builtInValues[i];
        if (static_cast<int>(value.size()) < m_wrapThreshold) {
            text = ReplacePadded(text, name, value);
        } else {
            text = ReplaceThroughLines(text, name, value);
        }
    }
    return text;
}

std::string CMacroExpander::ExpandUserMacros(std::string text) const {
    const std::size_t count = std::min(m_macroNames.size(), m_macroValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = m_macroNames[i];
        const std::string& value = m_macroValues[i];
        if (static_cast<int>(value.size()) < m_wrapThreshold) {
            text = text::ReplaceAll(text, name, value);
        } else {
            text = ReplaceThroughLines(text, name, value);
        }
    }
    return text;
}

std::string CMacroExpander::ExpandPromptsInLines(std::string text) { return ExpandPrompts(std::move(text), true); }

std::string CMacroExpander::ExpandPromptsPlain(std::string text) { return ExpandPrompts(std::move(text), false); }

// Asks the prompts in text order, each distinct token once, and puts every
// answer in place of every occurrence of its token. The pass always ends:
// - "$ASKTOUSER" with no "$" after it is not asked and stays; nothing after it
//   can be a prompt, so the pass ends there.
// - Laid into lines, a prompt text holding a line feed is not asked: its token
//   lies on no single line, so no answer could be put in. It stays, and the
//   pass goes on at its closing "$", which may open the next prompt.
// - A token already answered that is in the text again (its answer brought it
//   back) stays as text; the pass goes on after it.
std::string CMacroExpander::ExpandPrompts(std::string text, bool inLines) {
    std::set<std::string> answered;
    int pos = text::Find(text, kAskToUser, 0);
    while (pos != -1) {
        const int close = text::Find(text, "$", pos + 1);
        if (close == -1) break;

        const std::string prompt = text::Mid(text, pos + kAskToUserLength, close - pos - kAskToUserLength);
        const std::string token = text.substr(pos, close - pos + 1);
        if (answered.count(token) != 0) {
            pos = text::Find(text, kAskToUser, close + 1);
            continue;
        }
        if (inLines && prompt.find('\n') != std::string::npos) {
            pos = text::Find(text, kAskToUser, close);
            continue;
        }

        answered.insert(token);
        const std::string answer = AskUser(prompt + " :");
        // Everything before the token's first occurrence stays as it is, so the
        // search goes on from there: a prompt inside the answer is asked next.
        const int first = std::min(pos, text::Find(text, token, 0));
        text = inLines ? ReplaceThroughLines(text, token, answer) : text::ReplaceAll(text, token, answer);
        pos = text::Find(text, kAskToUser, first);
    }
    return text;
}

std::string CMacroExpander::AskUser(const std::string& label) {
    return m_userPrompt != nullptr ? m_userPrompt->AskUser(label) : std::string();
}

std::string CMacroExpander::ReplacePadded(const std::string& text, const std::string& name,
                                          const std::string& value) {
    if (name.empty()) return text;
    const std::size_t nameLength = name.size();
    const std::size_t valueLength = value.size();

    std::string result;
    std::size_t done = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, done)) {
        if (done == 0) result.reserve(text.size() + valueLength);
        result.append(text, done, pos - done);
        result += value;
        std::size_t consumed = nameLength;
        if (valueLength < nameLength) {
            result.append(nameLength - valueLength, ' ');
        } else if (valueLength > nameLength) {
            // A longer value uses up the spaces behind the macro, if there are enough.
            const std::size_t needed = valueLength - nameLength;
            const std::size_t after = pos + nameLength;
            std::size_t spaces = 0;
            while (spaces < needed && after + spaces < text.size() && text[after + spaces] == ' ') ++spaces;
            if (spaces == needed) consumed += needed;
        }
        done = pos + consumed;
    }
    if (done == 0) return text;
    result.append(text, done, std::string::npos);
    return result;
}

std::vector<std::string> CMacroExpander::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', begin)) {
        lines.emplace_back(text, begin, lf + 1 - begin);
        begin = lf + 1;
    }
    lines.emplace_back(text, begin, std::string::npos);
    return lines;
}

// The output list is built in one go, so that continuation lines cost no
// shifting of the lines below them. The continuation lines of a run are not
// searched again in that run: they hold only pieces of the value and the kept
// margins, and only a value holding its own name could match there.
// A wrap width of 0 or less (the macro starts within the last five characters
// of its line) leaves no room to cut the value into; it is put in whole, as if
// it fitted, and the line grows. That is not a wrap.
bool CMacroExpander::ReplaceInLines(const std::string& name, std::vector<std::string>& lines,
                                    const std::string& value, int separatorLength) {
    if (name.empty()) return false;
    const int valueLength = static_cast<int>(value.size());
    bool wrapped = false;
    bool building = false;
    std::vector<std::string> output;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        const int column = text::Find(line, name, 0);
        if (column == -1) {
            if (building) output.push_back(std::move(line));
            continue;
        }
        if (!building) {
            output.reserve(lines.size() + lines.size() / 4 + 8);
            for (std::size_t k = 0; k < i; ++k) output.push_back(std::move(lines[k]));
            building = true;
        }

        const int width = static_cast<int>(line.size()) - column - kRightMargin;
        if (width <= 0 || width > valueLength) {
            output.push_back(ReplacePadded(line, name, value));
            continue;
        }

        // (length / width) + 1 pieces: a value that is an exact multiple of the
        // width ends with an empty piece, a blank continuation line.
        const int pieces = valueLength / width + 1;
        const int pieceLength = width - separatorLength;
        std::string first = ReplacePadded(line, name, text::Mid(value, 0, pieceLength));
        std::string blank = first;
        const int blankEnd = static_cast<int>(blank.size()) - kRightMargin;
        for (int p = kKeptPrefix; p < blankEnd; ++p) blank[p] = ' ';
        output.push_back(std::move(first));
        for (int k = 1; k < pieces; ++k) {
            std::string continuation = blank;
            OverlayAt(continuation, text::Mid(value, k * width, pieceLength), column);
            output.push_back(std::move(continuation));
        }
        wrapped = true;
    }
    if (building) lines.swap(output);
    return wrapped;
}

void CMacroExpander::OverlayAt(std::string& line, const std::string& piece, int column) {
    const int end = static_cast<int>(line.size()) - kRightMargin;
    const int pieceLength = static_cast<int>(piece.size());
    for (int p = std::max(column, 0); p < end && p - column < pieceLength; ++p) line[p] = piece[p - column];
}

std::vector<std::string> CMacroExpander::ParseArguments(const std::string& declaration) {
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

std::string CMacroExpander::ExpandFunctionArguments(std::string templateText, std::string declaration) {
    const std::vector<std::string> arguments = ParseArguments(declaration);
    const int tag = text::Find(templateText, kArgumentTag, 0);
    if (tag == -1) return templateText;
    if (arguments.empty()) return ReplacePadded(templateText, kArgumentTag, kNoArguments);

    // Negative when no line feed follows the tag: then no entry fits.
    const int room = text::Find(templateText, "\n", tag) - tag;
    std::string list;
    for (const std::string& argument : arguments) {
        std::string entry = argument + kArgumentSeparator + kAskToUser + argument + kArgumentPromptSuffix;
        // An entry that does not fit its line is left out; the others keep theirs.
        if (static_cast<int>(entry.size()) + kRightMargin > room) continue;
        entry.resize(static_cast<std::size_t>(room - kRightMargin), ' ');
        list += entry;
        list += '\n';
    }

    std::vector<std::string> lines = SplitLines(templateText);
    ReplaceInLines(kArgumentTag, lines, list, 1);
    return JoinLines(lines);
}
