#include "macros/CMacroExpander.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// The line pass for one value, on groups of lines that each began as one line
// of the text; lines that do not hold the name come through every run unchanged
// and need not be given. The runs are repeated for all groups while any of them
// wrapped. A value that holds its own name is run once only: each further run
// would expand nothing but the value's own copy, and the text would grow
// without end.
void LayIntoLines(const std::string& name, const std::string& value,
                  std::vector<std::vector<std::string>>& groups) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1;; ++run) {
        bool wrapped = false;
        for (std::vector<std::string>& group : groups) {
            wrapped = CMacroExpander::ReplaceInLines(name, group, value, 0) || wrapped;
        }
        if (!wrapped || holdsOwnName || run == kMaxLinePassRuns) break;
    }
}

// Appends the text with the value laid into the lines that hold the name (the
// line pass over the whole text, on just those lines).
void AppendThroughLines(std::string& out, const std::string& text, const std::string& name,
                        const std::string& value) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [begin, end) of each such line
    std::vector<std::vector<std::string>> groups;
    if (!name.empty()) {
        for (std::size_t at = text.find(name); at != std::string::npos;) {
            const std::size_t previousLineFeed = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
            const std::size_t begin = previousLineFeed == std::string::npos ? 0 : previousLineFeed + 1;
            const std::size_t lineFeed = text.find('\n', at);
            const std::size_t end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
            spans.emplace_back(begin, end);
            groups.emplace_back(1, text.substr(begin, end - begin));
            at = text.find(name, end);
        }
        LayIntoLines(name, value, groups);
    }
    std::size_t done = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        out.append(text, done, spans[i].first - done);
        for (const std::string& line : groups[i]) out += line;
        done = spans[i].second;
    }
    out.append(text, done, std::string::npos);
}

std::string ReplaceThroughLines(const std::string& text, const std::string& name, const std::string& value) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    AppendThroughLines(result, text, name, value);
    return result;
}

// Appends the text with every occurrence of the name replaced by the value, as
// ReplacePadded does it.
void AppendPadded(std::string& out, const std::string& text, const std::string& name,
                  const std::string& value) {
    const std::size_t nameLength = name.size();
    const std::size_t valueLength = value.size();
    std::size_t done = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, done)) {
        out.append(text, done, pos - done);
        out += value;
        std::size_t consumed = nameLength;
        if (valueLength < nameLength) {
            out.append(nameLength - valueLength, ' ');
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
    out.append(text, done, std::string::npos);
}

// Appends the text with every occurrence of the name replaced by the value, as
// text::ReplaceAll does it.
void AppendReplacedAll(std::string& out, const std::string& text, const std::string& name,
                       const std::string& value) {
    std::size_t done = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, done)) {
        out.append(text, done, pos - done);
        out += value;
        done = pos + name.size();
    }
    out.append(text, done, std::string::npos);
}

// A whole-text step writes into the other of two buffers, which then swap: the
// text is not allocated anew (and copied again as it grows) for every macro.
// A buffer too small for the step is replaced, with room for the text to grow.
template <typename Step>
void ReplaceInto(std::string& text, std::string& scratch, Step step) {
    scratch.clear();
    if (scratch.capacity() < text.size() + text.size() / 8) {
        std::string larger;
        larger.reserve(text.size() + text.size() / 2);
        scratch.swap(larger);
    }
    step(scratch);
    text.swap(scratch);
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

// --- prompts ----------------------------------------------------------------

using AskFunction = std::function<std::string(const std::string&)>;
using AnsweredTokens = std::set<std::string>;

// The prompt loop over the whole text, from the "$ASKTOUSER" at pos (-1: none)
// on, with the tokens answered so far. It asks the prompts in text order, each
// distinct token once, and puts every answer in place of every occurrence of
// its token. The pass always ends:
// - "$ASKTOUSER" with no "$" after it is not asked and stays; nothing after it
//   can be a prompt, so the pass ends there.
// - Laid into lines, a prompt text holding a line feed is not asked: its token
//   lies on no single line, so no answer could be put in. It stays, and the
//   pass goes on at its closing "$", which may open the next prompt.
// - A token already answered that is in the text again (its answer brought it
//   back) stays as text; the pass goes on after it.
std::string ExpandPromptsInText(std::string text, int pos, AnsweredTokens& answered, bool inLines,
                                const AskFunction& ask) {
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
        const std::string answer = ask(prompt + " :");
        // Everything before the token's first occurrence stays as it is, so the
        // search goes on from there: a prompt inside the answer is asked next.
        const int first = std::min(pos, text::Find(text, token, 0));
        text = inLines ? ReplaceThroughLines(text, token, answer) : text::ReplaceAll(text, token, answer);
        pos = text::Find(text, kAskToUser, first);
    }
    return text;
}

// The same prompt pass on the text cut into its lines, so that an answer costs
// the lines that hold its token instead of the whole text: the pass grows with
// the template, not with the template times its distinct prompts. For every
// token not yet answered it keeps the lines that hold it: an occurrence of a
// token starts at a "$ASKTOUSER" whose next "$" closes exactly that token (a
// prompt text holds no "$"), so reading every "$ASKTOUSER" of a line finds all
// its tokens.
// Replacing a token line by line gives the same bytes as over the whole text as
// long as no occurrence of it crosses a line end, and the scan gives the same
// questions as long as the token's first occurrence is where the scan stands.
// Where either is not so, the rest is left to the whole-text loop, from the
// prompt at which it shows, with the tokens answered so far:
// - a prompt whose closing "$" lies on a later line, when it is to be replaced
//   (plain prompts; laid into lines such a prompt is not asked, only passed);
// - a token that also stands behind the scan: it can start on the closing "$"
//   of an answered token, which the scan steps over, or be formed by an answer
//   and the text just before it.
class PromptLines {
public:
    PromptLines(const std::string& text, bool inLines, const AskFunction& ask);

    // The expanded text goes into result, whose buffer is used again.
    void Expand(std::string& result);

private:
    // Line texts are views into the template or into m_texts, which only grows
    // and never moves its strings, so that views of tokens stay valid as keys.
    // The template's lines without a "$ASKTOUSER" are kept together, as inert
    // runs of lines: no answer changes them and no scan needs to read them.
    struct Line {
        std::string_view text;  // with its line feed; the last line without
        int next;
        unsigned version;  // changes with the text, so that old holders are known
        bool passed;       // the scan has gone beyond it
        bool inert;
    };
    struct Holder {
        int line;
        unsigned version;
        int next;  // the token's next holder, -1 at the end
    };
    struct Position {
        int line;
        std::size_t offset;
    };

    bool NextPrompt(Position& at);
    bool NextDollarBelow(Position& at) const;
    void PassTo(Position& at, const Position& to);
    bool CollectHolders(std::string_view token, const Position& at, std::vector<int>& holders) const;
    void Replace(const std::vector<int>& holders, const std::string& token, const std::string& answer);
    void SetText(int index, std::string text);
    int AddLine(std::string_view text, int next, bool inert);
    void Index(int index);
    void JoinAll(std::string& text) const;
    std::string ContinueInText(const Position& at);

    const std::string& m_template;
    bool m_inLines;
    const AskFunction& m_ask;
    std::deque<std::string> m_texts;
    std::vector<Line> m_lines;  // linked in text order from index 0
    std::vector<Holder> m_holders;
    std::unordered_map<std::string_view, int> m_firstHolder;  // of each token not yet answered
    std::unordered_set<std::string_view> m_answered;
};

PromptLines::PromptLines(const std::string& text, bool inLines, const AskFunction& ask)
    : m_template(text), m_inLines(inLines), m_ask(ask) {
    const std::string_view all(m_template);
    std::size_t done = 0;
    for (std::size_t found = all.find(kAskToUser); found != std::string_view::npos;
         found = all.find(kAskToUser, done)) {
        const std::size_t lineFeedBefore = found == 0 ? std::string_view::npos : all.rfind('\n', found - 1);
        const std::size_t begin = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
        const std::size_t lineFeed = all.find('\n', found);
        const std::size_t end = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;
        if (begin > done) AddLine(all.substr(done, begin - done), -1, true);
        AddLine(all.substr(begin, end - begin), -1, false);
        done = end;
    }
    if (done < all.size() || m_lines.empty()) AddLine(all.substr(done), -1, true);
    for (std::size_t i = 0; i + 1 < m_lines.size(); ++i) m_lines[i].next = static_cast<int>(i + 1);
}

void PromptLines::Expand(std::string& result) {
    Position at{0, 0};
    bool found = NextPrompt(at);
    while (found) {
        const std::string_view line = m_lines[at.line].text;
        const std::size_t close = line.find('$', at.offset + 1);
        if (close == std::string_view::npos) {
            Position end = at;
            if (!NextDollarBelow(end)) break;
            if (!m_inLines) {
                result = ContinueInText(at);
                return;
            }
            PassTo(at, end);
            found = NextPrompt(at);
            continue;
        }

        const std::string_view token = line.substr(at.offset, close - at.offset + 1);
        if (m_answered.count(token) != 0) {
            at.offset = close + 1;
            found = NextPrompt(at);
            continue;
        }
        std::vector<int> holders;
        if (!CollectHolders(token, at, holders)) {
            result = ContinueInText(at);
            return;
        }

        m_answered.insert(token);
        m_firstHolder.erase(token);
        const std::string tokenText(token);
        const std::string prompt =
            tokenText.substr(kAskToUserLength, tokenText.size() - kAskToUserLength - 1);
        const std::string answer = m_ask(prompt + " :");
        Replace(holders, tokenText, answer);
        // The scan goes on where the token stood, now the start of its answer.
        found = NextPrompt(at);
    }
    JoinAll(result);
}

// The first "$ASKTOUSER" at or after the position. An offset beyond its line
// goes on into the lines that follow.
bool PromptLines::NextPrompt(Position& at) {
    for (;;) {
        Line& line = m_lines[at.line];
        const std::size_t found = line.inert ? std::string_view::npos : line.text.find(kAskToUser, at.offset);
        if (found != std::string_view::npos) {
            at.offset = found;
            return true;
        }
        if (line.next == -1) return false;
        const std::size_t beyond = at.offset > line.text.size() ? at.offset - line.text.size() : 0;
        line.passed = true;
        at = Position{line.next, beyond};
    }
}

// The first "$" on the lines below the position's line.
bool PromptLines::NextDollarBelow(Position& at) const {
    for (int index = m_lines[at.line].next; index != -1; index = m_lines[index].next) {
        const std::size_t found = m_lines[index].text.find('$');
        if (found == std::string_view::npos) continue;
        at = Position{index, found};
        return true;
    }
    return false;
}

void PromptLines::PassTo(Position& at, const Position& to) {
    for (int index = at.line; index != to.line; index = m_lines[index].next) m_lines[index].passed = true;
    at = to;
}

// The lines that hold the token; false when one of them lies behind the scan.
bool PromptLines::CollectHolders(std::string_view token, const Position& at,
                                 std::vector<int>& holders) const {
    const auto first = m_firstHolder.find(token);
    if (first == m_firstHolder.end()) return false;
    for (int h = first->second; h != -1; h = m_holders[static_cast<std::size_t>(h)].next) {
        const Holder& holder = m_holders[static_cast<std::size_t>(h)];
        const Line& line = m_lines[holder.line];
        if (line.version != holder.version) continue;
        if (line.passed) return false;
        if (holder.line == at.line && line.text.find(token) < at.offset) return false;
        holders.push_back(holder.line);
    }
    return true;
}

void PromptLines::Replace(const std::vector<int>& holders, const std::string& token,
                          const std::string& answer) {
    if (!m_inLines) {
        for (int index : holders)
            SetText(index, text::ReplaceAll(std::string(m_lines[index].text), token, answer));
        return;
    }
    std::vector<std::vector<std::string>> groups;
    groups.reserve(holders.size());
    for (int index : holders) groups.emplace_back(1, std::string(m_lines[index].text));
    LayIntoLines(token, answer, groups);
    for (std::size_t i = 0; i < holders.size(); ++i) SetText(holders[i], JoinLines(groups[i]));
}

// Puts the text in place of the line, cut into lines again where it holds line
// feeds, and reads the tokens of every line it gives.
void PromptLines::SetText(int index, std::string text) {
    m_texts.push_back(std::move(text));
    const std::string_view all(m_texts.back());
    std::size_t lineFeed = all.find('\n');
    const std::size_t firstEnd = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;

    Line& line = m_lines[index];
    line.text = all.substr(0, firstEnd);
    ++line.version;
    Index(index);
    int previous = index;
    for (std::size_t begin = firstEnd; begin < all.size(); begin = lineFeed + 1) {
        lineFeed = all.find('\n', begin);
        const std::size_t end = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;
        const int added = AddLine(all.substr(begin, end - begin), m_lines[previous].next, false);
        m_lines[previous].next = added;
        previous = added;
        if (lineFeed == std::string_view::npos) break;
    }
}

int PromptLines::AddLine(std::string_view text, int next, bool inert) {
    m_lines.push_back(Line{text, next, 0, false, inert});
    const int index = static_cast<int>(m_lines.size() - 1);
    if (!inert) Index(index);
    return index;
}

void PromptLines::Index(int index) {
    const Line& line = m_lines[index];
    const std::string_view text = line.text;
    std::vector<std::string_view> tokens;
    for (std::size_t pos = text.find(kAskToUser); pos != std::string_view::npos;
         pos = text.find(kAskToUser, pos)) {
        const std::size_t close = text.find('$', pos + 1);
        if (close == std::string_view::npos) break;
        tokens.push_back(text.substr(pos, close - pos + 1));
        pos = close;
    }
    if (tokens.size() > 1) {
        std::sort(tokens.begin(), tokens.end());
        tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    }
    for (const std::string_view token : tokens) {
        // A token already answered is never asked again: its holders are not needed.
        if (m_answered.count(token) != 0) continue;
        const auto first = m_firstHolder.emplace(token, -1).first;
        m_holders.push_back(Holder{index, line.version, first->second});
        first->second = static_cast<int>(m_holders.size() - 1);
    }
}

void PromptLines::JoinAll(std::string& text) const {
    std::size_t total = 0;
    for (int index = 0; index != -1; index = m_lines[index].next) total += m_lines[index].text.size();
    text.clear();
    text.reserve(total);
    for (int index = 0; index != -1; index = m_lines[index].next) text += m_lines[index].text;
}

std::string PromptLines::ContinueInText(const Position& at) {
    std::size_t pos = at.offset;
    for (int index = 0; index != at.line; index = m_lines[index].next) pos += m_lines[index].text.size();
    AnsweredTokens answered;
    for (const std::string_view token : m_answered) answered.emplace(token);
    std::string text;
    JoinAll(text);
    return ExpandPromptsInText(std::move(text), static_cast<int>(pos), answered, m_inLines, m_ask);
}

}  // namespace

CMacroExpander::CMacroExpander() = default;

CMacroExpander::~CMacroExpander() = default;

std::string CMacroExpander::Expand(std::string text, int promptMode) {
    RefreshBuiltInMacros();
    std::string scratch;
    text = ExpandBuiltInMacros(std::move(text), scratch);
    text = ExpandUserMacros(std::move(text), scratch);
    return promptMode != 0 ? ExpandPromptsInLines(std::move(text), scratch)
                           : ExpandPromptsPlain(std::move(text), scratch);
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

// A macro that is not in the text costs no copy of it.
std::string CMacroExpander::ExpandBuiltInMacros(std::string text, std::string& scratch) const {
    for (std::size_t i = 0; i < m_builtInNames.size(); ++i) {
        const std::string& name = m_builtInNames[i];
        const std::string& value = m_builtInValues[i];
        if (name.empty() || text.find(name) == std::string::npos) continue;
        if (static_cast<int>(value.size()) < m_wrapThreshold) {
            ReplaceInto(text, scratch, [&](std::string& out) { AppendPadded(out, text, name, value); });
        } else {
            ReplaceInto(text, scratch, [&](std::string& out) { AppendThroughLines(out, text, name, value); });
        }
    }
    return text;
}

std::string CMacroExpander::ExpandUserMacros(std::string text, std::string& scratch) const {
    const std::size_t count = std::min(m_macroNames.size(), m_macroValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = m_macroNames[i];
        const std::string& value = m_macroValues[i];
        if (name.empty() || text.find(name) == std::string::npos) continue;
        if (static_cast<int>(value.size()) < m_wrapThreshold) {
            ReplaceInto(text, scratch, [&](std::string& out) { AppendReplacedAll(out, text, name, value); });
        } else {
            ReplaceInto(text, scratch, [&](std::string& out) { AppendThroughLines(out, text, name, value); });
        }
    }
    return text;
}

std::string CMacroExpander::ExpandPromptsInLines(std::string text, std::string& scratch) {
    return ExpandPrompts(std::move(text), true, scratch);
}

std::string CMacroExpander::ExpandPromptsPlain(std::string text, std::string& scratch) {
    return ExpandPrompts(std::move(text), false, scratch);
}

// Cut into lines once, so that each answer costs only the lines holding its token.
std::string CMacroExpander::ExpandPrompts(std::string text, bool inLines, std::string& scratch) {
    if (text::Find(text, kAskToUser, 0) == -1) return text;
    const AskFunction ask = [this](const std::string& label) { return AskUser(label); };
    PromptLines(text, inLines, ask).Expand(scratch);
    return std::move(scratch);
}

std::string CMacroExpander::AskUser(const std::string& label) {
    return m_userPrompt != nullptr ? m_userPrompt->AskUser(label) : std::string();
}

std::string CMacroExpander::ReplacePadded(const std::string& text, const std::string& name,
                                          const std::string& value) {
    if (name.empty() || text.find(name) == std::string::npos) return text;
    std::string result;
    result.reserve(text.size() + value.size());
    AppendPadded(result, text, name, value);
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
