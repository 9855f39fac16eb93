#include "declarations/CCodeText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "text/TextOps.h"

namespace {

constexpr std::size_t kNone = std::string::npos;

int OpenerKind(char c) {
    switch (c) {
        case '(': return 0;
        case '[': return 1;
        case '{': return 2;
        default: return -1;
    }
}

int CloserKind(char c) {
    switch (c) {
        case ')': return 0;
        case ']': return 1;
        case '}': return 2;
        default: return -1;
    }
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Rust's "'" before a lifetime's name ('a, 'static) rather than a character
// literal ('x', '\n', 'é'), which a "'" closes after one character.
bool IsLifetime(const std::string& source, std::size_t at) {
    if (at + 1 >= source.size() || source[at + 1] == '\\') return false;
    const unsigned char lead = static_cast<unsigned char>(source[at + 1]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return at + 1 + length >= source.size() || source[at + 1 + length] != '\'';
}

// The end of the preprocessor line that starts at pos: its line feed, or the
// end of the text. A backslash before the line end continues it.
std::size_t EndOfDirective(const std::string& source, std::size_t pos) {
    for (std::size_t lineFeed = source.find('\n', pos); lineFeed != kNone;
         lineFeed = source.find('\n', pos)) {
        std::size_t before = lineFeed;
        if (before > pos && source[before - 1] == '\r') --before;
        if (before == pos || source[before - 1] != '\\') return lineFeed;
        pos = lineFeed + 1;
    }
    return source.size();
}

}  // namespace

CCodeText::CCodeText(const std::string& source, const CodeRules& rules)
    : m_rules(rules), m_sourceSize(source.size()) {
    m_code.reserve(source.size());
    m_resumes.emplace_back(0, 0);
    Read(source);
    MatchBrackets();
}

bool CCodeText::IsIdentifierChar(char c) {
    // Bytes past ASCII belong to a name: compilers take UTF-8 (and code page)
    // letters in identifiers, and such a parameter must still get its line.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

void CCodeText::Read(const std::string& source) {
    const std::size_t size = source.size();
    bool lineStart = true;
    bool inNumber = false;  // so that the "'" of 1'000 is no character literal
    auto append = [this](char c, bool literal) {
        m_code += c;
        m_literal.push_back(literal);
        m_match.push_back(kNone);
    };
    // A comment from i to end is one blank.
    auto comment = [&](std::size_t end) {
        append(' ', false);
        m_resumes.emplace_back(m_code.size(), end);
        inNumber = false;
        return end;
    };
    std::size_t i = 0;
    while (i < size) {
        if (lineStart) {
            lineStart = false;
            std::size_t first = i;
            while (first < size && (source[first] == ' ' || source[first] == '\t')) ++first;
            if (m_rules.preprocessorLines && first < size && source[first] == '#') {
                append(' ', false);
                if (first != i) m_resumes.emplace_back(m_code.size() - 1, first);
                i = EndOfDirective(source, first);
                m_resumes.emplace_back(m_code.size(), i);
                continue;
            }
        }
        const char c = source[i];
        const std::size_t end = CommentEnd(source, i);
        if (end != kNone) {
            i = comment(end);
            continue;
        }
        if (c == '\'' && m_rules.lifetimes && IsLifetime(source, i)) {
            append(c, false);
            ++i;
            continue;
        }
        const std::size_t other = ReadOtherLiteral(source, i);
        if (other != i) {
            i = other;
            inNumber = false;
            continue;
        }
        if (c == '"' || (c == '\'' && m_rules.quoteStrings && !(m_rules.charLiterals && inNumber))) {
            i = ReadLiteral(source, i);
            inNumber = false;
            continue;
        }
        if (IsIdentifierChar(c)) {
            const bool wordGoesOn =
                !m_code.empty() && (IsIdentifierChar(m_code.back()) || (inNumber && m_code.back() == '\''));
            if (!wordGoesOn) inNumber = IsDigit(c);
        } else if (c != '\'' && c != '.') {
            inNumber = false;
        }
        append(c, false);
        if (c == '\n') lineStart = true;
        ++i;
    }
}

// Where a comment that opens at i ends (a line continuation counts as one),
// or kNone where none opens there.
std::size_t CCodeText::CommentEnd(const std::string& source, std::size_t i) const {
    const std::size_t size = source.size();
    const char c = source[i];
    const char next = i + 1 < size ? source[i + 1] : '\0';
    const auto lineEnd = [&] {
        const std::size_t feed = source.find('\n', i);
        return feed == kNone ? size : feed;
    };
    if (m_rules.slashComments && c == '/' && next == '/') return lineEnd();
    if (m_rules.slashComments && c == '/' && next == '*') return SkipBlockComment(source, i);
    if (m_rules.lineContinuations && c == '\\' && (next == '\n' || source.compare(i + 1, 2, "\r\n") == 0))
        return i + (next == '\n' ? 2 : 3);
    if (m_rules.dashComments && c == '-' && next == '-') {
        if (source.compare(i + 2, 2, "[[") == 0) {
            const std::size_t close = source.find("]]", i + 4);
            return close == kNone ? size : close + 2;
        }
        return lineEnd();
    }
    if ((m_rules.semicolonComments && c == ';') || (m_rules.hashComments && c == '#')) return lineEnd();
    return kNone;
}

// The end of the block comment that opens at at: after its "*/", or the end
// of the text. Where they nest, each "/*" inside needs its own "*/".
std::size_t CCodeText::SkipBlockComment(const std::string& source, std::size_t at) const {
    if (!m_rules.nestedBlockComments) {
        const std::size_t close = source.find("*/", at + 2);
        return close == kNone ? source.size() : close + 2;
    }
    std::size_t depth = 0;
    for (std::size_t i = at; i + 1 < source.size(); ++i) {
        if (source[i] == '/' && source[i + 1] == '*') {
            ++depth;
            ++i;
        } else if (source[i] == '*' && source[i + 1] == '/') {
            ++i;
            if (--depth == 0) return i + 1;
        }
    }
    return source.size();
}

std::size_t CCodeText::SourceOffset(std::size_t pos) const {
    const auto after = std::upper_bound(m_resumes.begin(), m_resumes.end(), pos,
                                        [](std::size_t p, const auto& resume) { return p < resume.first; });
    const auto& resume = *(after - 1);
    return resume.second + (pos - resume.first);
}

std::size_t CCodeText::CodeOffset(std::size_t offset) const {
    if (offset >= m_sourceSize) return m_code.size();
    std::size_t low = 0, high = m_code.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (SourceOffset(middle) < offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// The literals that C and C++ do not have, where the rules know them.
std::size_t CCodeText::ReadOtherLiteral(const std::string& source, std::size_t at) {
    const char c = source[at];
    const auto opens = [&](const char* text) { return source.compare(at, std::strlen(text), text) == 0; };
    if (m_rules.tripleQuotes && opens("\"\"\"")) return ReadDelimited(source, at, 3, "\"\"\"", true, false);
    if (m_rules.tripleQuotes && !m_rules.charLiterals && opens("'''"))
        return ReadDelimited(source, at, 3, "'''", true, false);
    if (m_rules.backquoteStrings && c == '`')
        return ReadDelimited(source, at, 1, "`", m_rules.backquoteEscapes, false);
    if (m_rules.verbatimStrings && (opens("@\"") || opens("@$\"") || opens("$@\""))) {
        const std::size_t open = c == '@' && source[at + 1] == '"' ? 2 : 3;
        return ReadDelimited(source, at, open, "\"", false, true);
    }
    if (m_rules.rawStrings && c == 'r') {
        // r"..." or r#"..."#, after nothing of a name but a b (br"...").
        const std::size_t size = m_code.size();
        const bool prefixed = size > 0 && IsIdentifierChar(m_code[size - 1]) &&
                              !(m_code[size - 1] == 'b' && (size < 2 || !IsIdentifierChar(m_code[size - 2])));
        std::size_t hashes = 0;
        while (at + 1 + hashes < source.size() && source[at + 1 + hashes] == '#') ++hashes;
        if (!prefixed && at + 1 + hashes < source.size() && source[at + 1 + hashes] == '"')
            return ReadDelimited(source, at, 2 + hashes, "\"" + std::string(hashes, '#'), false, false);
    }
    if (m_rules.multiLineStrings && c == '"') return ReadDelimited(source, at, 1, "\"", true, false);
    return at;
}

// A literal whose open bytes stand at at and which ends after close, over
// any number of lines, or at the end of the text. A backslash takes the byte
// after it along where escapes count; a doubled quote is one where they do.
std::size_t CCodeText::ReadDelimited(const std::string& source, std::size_t at, std::size_t open,
                                     const std::string& close, bool escapes, bool doubledQuotes) {
    const std::size_t start = m_code.size();
    std::size_t end = source.size();
    for (std::size_t i = std::min(at + open, source.size()); i < source.size(); ++i) {
        if (escapes && source[i] == '\\') {
            ++i;
            continue;
        }
        if (doubledQuotes && source.compare(i, 2, "\"\"") == 0) {
            ++i;
            continue;
        }
        if (source.compare(i, close.size(), close) == 0) {
            end = i + close.size();
            break;
        }
    }
    m_code.append(source, at, end - at);
    m_literal.resize(m_code.size(), true);
    m_match.resize(m_code.size(), kNone);
    m_match[start] = m_code.size() - 1;
    return end;
}

// A literal ends at its closing quote, or unclosed before the end of its line
// (LF or CR LF); a backslash right before the line end goes on with the next
// line, as the compiler splices them.
std::size_t CCodeText::ReadLiteral(const std::string& source, std::size_t at) {
    const char quote = source[at];
    const std::size_t start = m_code.size();
    std::size_t i = at;
    auto take = [&] {
        m_code += source[i++];
        m_literal.push_back(true);
        m_match.push_back(kNone);
    };
    take();
    while (i < source.size() && source[i] != '\n' && source.compare(i, 2, "\r\n") != 0) {
        if (source[i] == '\\' && i + 1 < source.size()) {
            // An escape, or a line end that the backslash splices to the next line.
            const std::size_t pair = source.compare(i + 1, 2, "\r\n") == 0 ? 3 : 2;
            for (std::size_t k = 0; k < pair; ++k) take();
            continue;
        }
        const bool closing = source[i] == quote;
        take();
        if (closing) break;
    }
    m_match[start] = m_code.size() - 1;
    return i;
}

// A closer matches the innermost opener of its kind, and the openers inside
// that one stay unmatched; a closer with no opener of its kind open is plain.
// The counts of open brackets of each kind keep every closer at constant cost
// (amortised), however many openers of other kinds stand open.
void CCodeText::MatchBrackets() {
    std::vector<std::size_t> open;
    std::size_t openOfKind[3] = {0, 0, 0};
    for (std::size_t p = 0; p < m_code.size(); ++p) {
        if (m_literal[p]) {
            p = m_match[p];
            continue;
        }
        const int opener = OpenerKind(m_code[p]);
        if (opener >= 0) {
            open.push_back(p);
            ++openOfKind[opener];
            continue;
        }
        const int closer = CloserKind(m_code[p]);
        if (closer < 0 || openOfKind[closer] == 0) continue;
        for (;;) {
            const std::size_t q = open.back();
            open.pop_back();
            const int kind = OpenerKind(m_code[q]);
            --openOfKind[kind];
            if (kind != closer) continue;
            m_match[q] = p;
            break;
        }
    }
}

std::vector<CCodeText::Item> CCodeText::Level(std::size_t begin, std::size_t end) const {
    std::vector<Item> items;
    std::vector<std::size_t> openAngles;  // the item of each "<" not yet closed
    bool inValue = false;                 // after the "=" of a default or an initialiser
    std::size_t p = begin;
    while (p < end) {
        const char c = m_code[p];
        if (m_literal[p]) {
            items.push_back(Item{Item::Kind::Literal, p, m_match[p] + 1});
            p = m_match[p] + 1;
            continue;
        }
        if (OpenerKind(c) >= 0 && m_match[p] != kNone && m_match[p] < end) {
            items.push_back(Item{Item::Kind::Group, p, m_match[p] + 1});
            p = m_match[p] + 1;
            continue;
        }
        if (c == '<' && m_rules.angleBrackets && OpensAngle(p, begin, inValue)) {
            openAngles.push_back(items.size());
        } else if (c == '>' && !openAngles.empty() && ClosesAngle(p)) {
            // Each item is folded into a list at most once: linear in all.
            const std::size_t first = openAngles.back();
            openAngles.pop_back();
            const std::size_t listBegin = items[first].begin;
            items.resize(first);
            items.push_back(Item{Item::Kind::Angles, listBegin, p + 1});
            ++p;
            continue;
        } else if (openAngles.empty() && (c == ',' || c == ';')) {
            inValue = false;
        } else if (openAngles.empty() && c == '=' && IsAssignment(p, begin, end)) {
            inValue = true;
        }
        items.push_back(Item{Item::Kind::Char, p, p + 1});
        ++p;
    }
    return items;
}

bool CCodeText::IsAssignment(std::size_t pos, std::size_t begin, std::size_t end) const {
    if (pos + 1 < end && (m_code[pos + 1] == '=' || (m_rules.fatArrows && m_code[pos + 1] == '>')))
        return false;
    return pos == begin || std::string("=!<>").find(m_code[pos - 1]) == std::string::npos;
}

bool CCodeText::OpensAngle(std::size_t pos, std::size_t levelBegin, bool inValue) const {
    if (pos + 1 < m_code.size() && (m_code[pos + 1] == '<' || m_code[pos + 1] == '=')) return false;
    if (pos == levelBegin) return false;
    std::size_t end = pos;
    while (end > levelBegin && !m_literal[end - 1] && text::IsBlank(m_code[end - 1])) --end;
    if (end == levelBegin || m_literal[end - 1] || !IsNameChar(m_code[end - 1])) return false;
    const std::string word = WordEndingAt(end, levelBegin);
    if (word == "template") return true;
    // Blanks before the list are a type's only outside a value, where "x < y"
    // is a comparison: basic_pstream <Char, Traits> & p.
    if (end != pos && inValue) return false;
    return !IsDigit(word[0]) && word != "operator";
}

bool CCodeText::ClosesAngle(std::size_t pos) const {
    if (pos > 0 && (m_code[pos - 1] == '-' || (m_rules.fatArrows && m_code[pos - 1] == '='))) return false;
    return pos + 1 >= m_code.size() || m_code[pos + 1] != '=';
}

std::string CCodeText::WordEndingAt(std::size_t end, std::size_t levelBegin) const {
    std::size_t begin = end;
    while (begin > levelBegin && !m_literal[begin - 1] && IsNameChar(m_code[begin - 1])) --begin;
    return m_code.substr(begin, end - begin);
}

// Inside a literal a blank other than a space is shown as a space, so that
// the text stays on one line and keeps its columns.
std::string CCodeText::Collapsed(std::size_t begin, std::size_t end) const {
    std::string result;
    bool inBlank = false;
    for (std::size_t p = begin; p < end; ++p) {
        const char c = m_code[p];
        if (!m_literal[p] && text::IsBlank(c)) {
            inBlank = true;
            continue;
        }
        if (inBlank && !result.empty()) result += ' ';
        inBlank = false;
        result += text::IsBlank(c) ? ' ' : c;
    }
    // The end of a literal that was never closed.
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}
