#include "macros/LineLayout.h"

#include <algorithm>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "text/TextOps.h"

namespace layout {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', begin)) {
        lines.emplace_back(text, begin, lf + 1 - begin);
        begin = lf + 1;
    }
    lines.emplace_back(text, begin, std::string::npos);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const Context& context) {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    CExpansionTooLarge::Check(total, context.sizeLimit);
    std::string text;
    text.reserve(total);
    for (const std::string& line : lines) text += line;
    return text;
}

std::string ReplacePadded(const std::string& text, const std::string& name, const std::string& value,
                          const Context& context) {
    if (name.empty() || text.find(name) == std::string::npos) return text;
    std::string result;
    result.reserve(text.size() + value.size());
    ReplacePadded(text, name, value, result, context);
    return result;
}

void ReplacePadded(const std::string& text, const std::string& name, const std::string& value,
                   std::string& out, const Context& context) {
    out.clear();
    if (name.empty()) {
        out = text;
        return;
    }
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
        CExpansionTooLarge::Check(out.size(), context.sizeLimit);
    }
    out.append(text, done, std::string::npos);
    CExpansionTooLarge::Check(out.size(), context.sizeLimit);
}

void ReplacePlain(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out, const Context& context) {
    if (!text::ReplaceAll(text, name, value, out, context.sizeLimit))
        throw CExpansionTooLarge(context.sizeLimit);
}

void OverlayAt(std::string& line, const std::string& piece, std::ptrdiff_t column) {
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(line.size()) - kRightMargin;
    const std::ptrdiff_t pieceLength = static_cast<std::ptrdiff_t>(piece.size());
    for (std::ptrdiff_t p = std::max<std::ptrdiff_t>(column, 0); p < end && p - column < pieceLength; ++p)
        line[static_cast<std::size_t>(p)] = piece[static_cast<std::size_t>(p - column)];
}

namespace {

// One run of the line pass, writing the lines it gives into output.
class CLinePassRun {
public:
    CLinePassRun(const std::string& name, const std::string& value, int separatorLength,
                 const Context& context, std::vector<std::string>& output)
        : m_name(name),
          m_value(value),
          m_separatorLength(separatorLength),
          m_context(context),
          m_output(output),
          m_depthLimit(value.find(name) == std::string::npos ? kMaxLinePassRuns - 1 : 0) {}

    void Keep(std::string line) {
        m_size += line.size();
        CExpansionTooLarge::Check(m_size, m_context.sizeLimit);
        m_output.push_back(std::move(line));
    }

    // The line, and the continuation lines it gives, each looked at in turn:
    // a continuation line's kept margins and piece may hold the name again.
    void Lay(std::string line, int depth) {
        const std::ptrdiff_t column = text::Find(line, m_name, 0);
        if (column == -1) return Keep(std::move(line));
        const std::ptrdiff_t valueLength = static_cast<std::ptrdiff_t>(m_value.size());
        // A wrap width of 0 or less (the macro starts within the last five
        // characters of its line) leaves no room to cut the value into; it is
        // put in whole, as if it fitted, and the line grows. That is not a wrap.
        const std::ptrdiff_t width = static_cast<std::ptrdiff_t>(line.size()) - column - kRightMargin;
        if (width <= 0 || width > valueLength) return Keep(ReplacePadded(line, m_name, m_value, m_context));

        // (length / width) + 1 pieces: a value that is an exact multiple of the
        // width ends with an empty piece, a blank continuation line.
        const std::ptrdiff_t pieces = valueLength / width + 1;
        const std::ptrdiff_t pieceLength = width - m_separatorLength;
        std::string first = ReplacePadded(line, m_name, text::Mid(m_value, 0, pieceLength), m_context);
        std::string blank = first;
        const std::ptrdiff_t blankEnd = static_cast<std::ptrdiff_t>(blank.size()) - kRightMargin;
        for (std::ptrdiff_t p = kKeptPrefix; p < blankEnd; ++p) blank[static_cast<std::size_t>(p)] = ' ';
        Keep(std::move(first));
        m_wrapped = true;
        for (std::ptrdiff_t k = 1; k < pieces; ++k) {
            std::string continuation = blank;
            OverlayAt(continuation, text::Mid(m_value, k * width, pieceLength), column);
            if (depth < m_depthLimit) {
                Lay(std::move(continuation), depth + 1);
            } else {
                Keep(std::move(continuation));
            }
        }
    }

    bool Wrapped() const { return m_wrapped; }

private:
    const std::string& m_name;
    const std::string& m_value;
    int m_separatorLength;
    const Context& m_context;
    std::vector<std::string>& m_output;
    int m_depthLimit;
    std::size_t m_size = 0;
    bool m_wrapped = false;
};

}  // namespace

// The output list is built in one go, so that continuation lines cost no
// shifting of the lines below them.
bool ReplaceInLines(const std::string& name, std::vector<std::string>& lines, const std::string& value,
                    int separatorLength, const Context& context) {
    if (name.empty()) return false;
    std::size_t first = 0;
    while (first < lines.size() && lines[first].find(name) == std::string::npos) ++first;
    if (first == lines.size()) return false;

    std::vector<std::string> output;
    output.reserve(lines.size() + lines.size() / 4 + 8);
    CLinePassRun run(name, value, separatorLength, context, output);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k < first) {
            run.Keep(std::move(lines[k]));
        } else {
            run.Lay(std::move(lines[k]), 0);
        }
    }
    lines.swap(output);
    return run.Wrapped();
}

// A value that holds its own name is run once only: each further run would
// lay in nothing but the value's own copy, and the text would grow without end.
void LayIntoLineGroups(const std::string& name, const std::string& value,
                       std::vector<std::vector<std::string>>& groups, const Context& context) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1;; ++run) {
        bool wrapped = false;
        for (std::vector<std::string>& group : groups)
            wrapped = ReplaceInLines(name, group, value, 0, context) || wrapped;
        if (!wrapped || holdsOwnName || run == kMaxLinePassRuns) break;
    }
}

bool LayIntoLineGroup(const std::string& name, const std::string& value, std::vector<std::string>& lines,
                      const Context& context) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1;; ++run) {
        const bool wrapped = ReplaceInLines(name, lines, value, 0, context);
        if (holdsOwnName || run == kMaxLinePassRuns) return true;
        if (wrapped) continue;
        for (const std::string& line : lines)
            if (line.find(name) != std::string::npos) return false;
        return true;
    }
}

std::size_t SpacesAt(std::string_view text, std::size_t at, std::size_t end, std::size_t most) {
    std::size_t spaces = 0;
    while (spaces < most && at + spaces < end && text[at + spaces] == ' ') ++spaces;
    return spaces;
}

std::size_t AppendPadded(std::string& out, std::string_view text, std::size_t begin, std::size_t end,
                         std::string_view value, std::size_t lineEnd) {
    const std::size_t nameLength = end - begin;
    out += value;
    if (value.size() < nameLength) {
        out.append(nameLength - value.size(), ' ');
    } else if (value.size() > nameLength) {
        const std::size_t needed = value.size() - nameLength;
        if (SpacesAt(text, end, lineEnd, needed) == needed) return end + needed;
    }
    return end;
}

void AppendLaidIntoLine(std::string& out, std::string_view text, std::size_t lineBegin, std::size_t lineEnd,
                        std::size_t begin, std::size_t end, std::string_view value, std::string& line,
                        const Context& context) {
    const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(begin - lineBegin);
    const std::ptrdiff_t width = static_cast<std::ptrdiff_t>(lineEnd - lineBegin) - column - kRightMargin;
    line.assign(text.substr(lineBegin, begin - lineBegin));
    if (width <= 0 || width > static_cast<std::ptrdiff_t>(value.size())) {
        const std::size_t done = AppendPadded(line, text, begin, end, value, lineEnd);
        line.append(text.substr(done, lineEnd - done));
        CExpansionTooLarge::Check(out.size() + line.size(), context.sizeLimit);
        out += line;
        return;
    }
    const std::size_t pieceLength = static_cast<std::size_t>(width);
    const std::size_t done = AppendPadded(line, text, begin, end, value.substr(0, pieceLength), lineEnd);
    line.append(text.substr(done, lineEnd - done));
    out += line;
    const std::size_t blankEnd = line.size() - static_cast<std::size_t>(kRightMargin);
    const std::size_t pieces = value.size() / pieceLength + 1;
    for (std::size_t k = 1; k < pieces; ++k) {
        const std::size_t start = out.size();
        CExpansionTooLarge::Check(start + line.size(), context.sizeLimit);
        out += line;
        for (std::size_t p = kKeptPrefix; p < blankEnd; ++p) out[start + p] = ' ';
        const std::string_view piece = value.substr(std::min(value.size(), k * pieceLength), pieceLength);
        const std::size_t from = static_cast<std::size_t>(column);
        for (std::size_t p = from; p < blankEnd && p - from < piece.size(); ++p)
            out[start + p] = piece[p - from];
    }
}

std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                         const Context& context) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    LayIntoLines(text, name, value, result, context);
    return result;
}

// Only the lines that hold the name are cut out and laid into; the rest of the
// text is copied as it stands.
void LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out, const Context& context) {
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
        LayIntoLineGroups(name, value, groups, context);
    }
    out.clear();
    std::size_t done = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        out.append(text, done, spans[i].first - done);
        for (const std::string& line : groups[i]) out += line;
        CExpansionTooLarge::Check(out.size(), context.sizeLimit);
        done = spans[i].second;
    }
    out.append(text, done, std::string::npos);
    CExpansionTooLarge::Check(out.size(), context.sizeLimit);
}

}  // namespace layout
