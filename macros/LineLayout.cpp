#include "macros/LineLayout.h"

#include <algorithm>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "text/DisplayWidth.h"
#include "text/TextOps.h"

namespace layout {

namespace {

// The length of the text as the context counts it.
std::ptrdiff_t Measured(std::string_view text, const Context& context) {
    if (context.measure == Measure::DisplayColumns && CountsApart(text, context))
        return text::DisplayWidth(text).value;
    return static_cast<std::ptrdiff_t>(text.size());
}

}  // namespace

bool CountsApart(std::string_view text, const Context& context) {
    return context.measure != Measure::Bytes && !text::IsAscii(text);
}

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
    // Padding counts what the context counts (columns of UTF-8 text); spaces
    // are one byte and one column.
    const std::size_t nameLength = static_cast<std::size_t>(Measured(name, context));
    const std::size_t valueLength = static_cast<std::size_t>(Measured(value, context));
    std::size_t done = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, done)) {
        out.append(text, done, pos - done);
        out += value;
        std::size_t consumed = name.size();
        if (valueLength < nameLength) {
            out.append(nameLength - valueLength, ' ');
        } else if (valueLength > nameLength) {
            // A longer value uses up the spaces behind the macro, if there are enough.
            const std::size_t needed = valueLength - nameLength;
            const std::size_t after = pos + name.size();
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

// A character of a line laid out in columns: a wide one fills its cell and
// leaves the next one empty (wide set); a combining mark joins the cell
// before it.
struct Cell {
    std::string bytes;
    bool wide = false;
};

std::vector<Cell> CellsOf(std::string_view line) {
    std::vector<Cell> cells;
    for (std::size_t at = 0; at < line.size();) {
        text::ColumnCount columns;
        const std::size_t length = text::CharacterAt(line, at, columns);
        const std::string_view character = line.substr(at, length);
        at += length;
        if (columns.value == 0 && !cells.empty()) {
            cells.back().bytes += character;
            continue;
        }
        cells.push_back(Cell{std::string(character), columns.value == 2});
        if (columns.value == 2) cells.push_back(Cell{});
    }
    return cells;
}

// Clears the cell, and the rest of a wide character that it is part of.
void Clear(std::vector<Cell>& cells, std::size_t at) {
    if (cells[at].bytes.empty() && at > 0 && cells[at - 1].wide) cells[at - 1] = Cell{" "};
    if (cells[at].wide && at + 1 < cells.size()) cells[at + 1] = Cell{" "};
    cells[at] = Cell{" "};
}

std::string Render(const std::vector<Cell>& cells) {
    std::string line;
    for (const Cell& cell : cells) line += cell.bytes;
    return line;
}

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

    void AddLineEnd(std::string& line, const char* lineEnd) {
        line += lineEnd;
        m_size += std::char_traits<char>::length(lineEnd);
        CExpansionTooLarge::Check(m_size, m_context.sizeLimit);
    }

    // The line, and the continuation lines it gives, each looked at in turn:
    // a continuation line's kept margins and piece may hold the name again.
    void Lay(std::string line, int depth) {
        const std::ptrdiff_t column = text::Find(line, m_name, 0);
        if (column == -1) return Keep(std::move(line));
        if (CountsApart(line, m_context) || CountsApart(m_value, m_context))
            return LayByColumns(std::move(line), static_cast<std::size_t>(column), depth);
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
    // The value cut into pieces of the wrap width in columns, each ended
    // before a character that would cross it (one character at least), the
    // separator's columns dropped from each piece; a last piece that fills
    // its width is followed by an empty one, as an exact multiple of the
    // width is in bytes.
    std::vector<std::string> PiecesOf(std::ptrdiff_t width) const {
        std::vector<std::string> pieces;
        bool lastFull = true;
        for (std::size_t at = 0; at < m_value.size();) {
            std::ptrdiff_t used = 0;
            std::size_t end = at;
            std::size_t pieceEnd = at;
            while (end < m_value.size()) {
                text::ColumnCount columns;
                const std::size_t length = text::CharacterAt(m_value, end, columns);
                if (used + columns.value > width && end > at) break;
                used += columns.value;
                end += length;
                if (used <= width - m_separatorLength) pieceEnd = end;
            }
            pieces.push_back(m_value.substr(at, pieceEnd - at));
            lastFull = used >= width;
            at = end;
        }
        if (lastFull) pieces.emplace_back();
        return pieces;
    }

    // The line pass of Lay, counting display columns: the wrap width, the
    // pieces and the continuation lines' kept first three and last five
    // columns.
    void LayByColumns(std::string line, std::size_t found, int depth) {
        const std::ptrdiff_t column = text::DisplayWidth(std::string_view(line).substr(0, found)).value;
        const std::ptrdiff_t valueWidth = text::DisplayWidth(m_value).value;
        const std::ptrdiff_t width = text::DisplayWidth(line).value - column - kRightMargin;
        if (width <= 0 || width > valueWidth) return Keep(ReplacePadded(line, m_name, m_value, m_context));

        const std::vector<std::string> pieces = PiecesOf(width);
        std::string first = ReplacePadded(line, m_name, pieces.front(), m_context);
        std::vector<Cell> blank = CellsOf(first);
        const std::ptrdiff_t blankEnd = static_cast<std::ptrdiff_t>(blank.size()) - kRightMargin;
        for (std::ptrdiff_t p = kKeptPrefix; p < blankEnd; ++p) Clear(blank, static_cast<std::size_t>(p));
        Keep(std::move(first));
        m_wrapped = true;
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            std::vector<Cell> cells = blank;
            std::ptrdiff_t p = column;
            for (std::size_t at = 0; at < pieces[k].size();) {
                text::ColumnCount columns;
                const std::size_t length = text::CharacterAt(pieces[k], at, columns);
                const std::string character = pieces[k].substr(at, length);
                at += length;
                if (columns.value == 0) {
                    if (p > column) cells[static_cast<std::size_t>(p - 1)].bytes += character;
                    continue;
                }
                if (p + columns.value > blankEnd) break;
                for (std::ptrdiff_t c = p; c < p + columns.value; ++c)
                    Clear(cells, static_cast<std::size_t>(c));
                cells[static_cast<std::size_t>(p)] = Cell{character, columns.value == 2};
                if (columns.value == 2) cells[static_cast<std::size_t>(p + 1)] = Cell{};
                p += columns.value;
            }
            std::string continuation = Render(cells);
            if (depth < m_depthLimit) {
                Lay(std::move(continuation), depth + 1);
            } else {
                Keep(std::move(continuation));
            }
        }
    }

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

const char* LineEndOf(std::string_view text) {
    const char* lineEnd = text::FirstLineEndOf(text);
    return *lineEnd != '\0' ? lineEnd : "\r\n";
}

// The output list is built in one go, so that continuation lines cost no
// shifting of the lines below them.
bool ReplaceInLines(const std::string& name, std::vector<std::string>& lines, const std::string& value,
                    int separatorLength, const Context& context) {
    if (name.empty()) return false;
    std::size_t first = 0;
    while (first < lines.size() && lines[first].find(name) == std::string::npos) ++first;
    if (first == lines.size()) return false;

    const char* lineEnd = context.lineEnd;
    if (lineEnd == nullptr) {
        const auto ended = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find('\n') != std::string::npos;
        });
        lineEnd = LineEndOf(ended == lines.end() ? std::string_view() : std::string_view(*ended));
    }
    std::vector<std::string> output;
    output.reserve(lines.size() + lines.size() / 4 + 8);
    CLinePassRun run(name, value, separatorLength, context, output);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t laidFrom = output.size();
        const bool unended = lines[k].find('\n') == std::string::npos;
        if (k < first) {
            run.Keep(std::move(lines[k]));
        } else {
            run.Lay(std::move(lines[k]), 0);
        }
        // Continuation lines go below their line: one without a line end
        // gets one, or they would run on in it; the last keeps the text's end.
        if (unended) {
            for (std::size_t i = laidFrom; i + 1 < output.size(); ++i) run.AddLineEnd(output[i], lineEnd);
        }
    }
    lines.swap(output);
    return run.Wrapped();
}

// A value that holds its own name is run once only: each further run would
// lay in nothing but the value's own copy, and the text would grow without end.
void LayIntoLineGroups(const std::string& name, const std::string& value,
                       std::vector<std::vector<std::string>>& groups, const Context& context, int firstRun) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = firstRun;; ++run) {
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
    // A line without a line end (the text's last) gets one before each
    // continuation line, as ReplaceInLines gives it.
    const bool unended = lineEnd == lineBegin || text[lineEnd - 1] != '\n';
    const char* between = context.lineEnd != nullptr ? context.lineEnd : LineEndOf(text);
    for (std::size_t k = 1; k < pieces; ++k) {
        if (unended) out += between;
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

namespace {

// Where the right margin of the line begins: its last five characters, in
// columns where the context counts them.
std::size_t MarginStart(const std::string& line, const Context& context) {
    if (!CountsApart(line, context))
        return line.size() >= static_cast<std::size_t>(kRightMargin) ? line.size() - kRightMargin : 0;
    const std::ptrdiff_t marginColumn = text::DisplayWidth(line).value - kRightMargin;
    std::ptrdiff_t column = 0;
    std::size_t at = 0;
    while (at < line.size() && column < marginColumn) {
        text::ColumnCount columns;
        at += text::CharacterAt(line, at, columns);
        column += columns.value;
    }
    return at;
}

// A name of one or more bytes 0x01 that none of the texts holds.
std::string AbsentName(const std::vector<std::vector<std::string>>& groups, const std::string& label,
                       const std::string& value) {
    std::size_t longest = 0;
    auto measure = [&longest](const std::string& text) {
        std::size_t run = 0;
        for (const char c : text) {
            run = c == '\x01' ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    };
    for (const std::vector<std::string>& group : groups)
        for (const std::string& line : group) measure(line);
    measure(label);
    measure(value);
    return std::string(longest + 1, '\x01');
}

}  // namespace

std::string ReplaceUpToMargin(const std::string& line, const std::string& name, const std::string& value,
                              const Context& context) {
    if (name.empty()) return line;
    const std::size_t nameLength = static_cast<std::size_t>(Measured(name, context));
    const std::size_t valueLength = static_cast<std::size_t>(Measured(value, context));
    std::string result = line;
    for (std::size_t at = result.find(name); at != std::string::npos;
         at = result.find(name, at + value.size())) {
        const std::size_t after = at + name.size();
        if (valueLength <= nameLength) {
            result.replace(at, name.size(), value + std::string(nameLength - valueLength, ' '));
            continue;
        }
        const std::size_t margin = MarginStart(result, context);
        const std::size_t needed = valueLength - nameLength;
        std::size_t spaces = 0;
        while (after + spaces < margin && result[after + spaces] == ' ') ++spaces;
        // Too few spaces that stop short of the margin stay, as ReplacePadded leaves them.
        const bool toTheMargin = after + spaces == margin;
        const std::size_t taken = spaces >= needed ? needed : toTheMargin ? spaces : 0;
        result.replace(at, name.size() + taken, value);
        CExpansionTooLarge::Check(result.size(), context.sizeLimit);
    }
    return result;
}

namespace {

// A blank continuation of the line (its first three and last five columns
// kept) with the text written from the column on; empty where it would reach
// the right margin.
std::string ContinuationWith(const std::string& line, std::ptrdiff_t column, const std::string& text,
                             const Context& context) {
    if (!CountsApart(line, context) && !CountsApart(text, context)) {
        std::string continuation = line;
        const std::ptrdiff_t blankEnd = static_cast<std::ptrdiff_t>(continuation.size()) - kRightMargin;
        if (column < kKeptPrefix || column + static_cast<std::ptrdiff_t>(text.size()) > blankEnd) return {};
        for (std::ptrdiff_t p = kKeptPrefix; p < blankEnd; ++p)
            continuation[static_cast<std::size_t>(p)] = ' ';
        continuation.replace(static_cast<std::size_t>(column), text.size(), text);
        return continuation;
    }
    std::vector<Cell> cells = CellsOf(line);
    const std::ptrdiff_t blankEnd = static_cast<std::ptrdiff_t>(cells.size()) - kRightMargin;
    const std::vector<Cell> written = CellsOf(text);
    if (column < kKeptPrefix || column + static_cast<std::ptrdiff_t>(written.size()) > blankEnd) return {};
    for (std::ptrdiff_t p = kKeptPrefix; p < blankEnd; ++p) Clear(cells, static_cast<std::size_t>(p));
    std::copy(written.begin(), written.end(), cells.begin() + column);
    return Render(cells);
}

}  // namespace

// The value goes in by the line pass, in the place of a placeholder name that
// follows the label: one home for the rule of how values wrap. Where the
// label leaves too few columns for a readable piece of a value wider than
// them, the value starts on a continuation line below, further in than the
// label's first column where that leaves room.
void LayLabelledIntoLineGroups(const std::string& name, const std::string& label, const std::string& value,
                               std::vector<std::vector<std::string>>& groups, const Context& context) {
    if (name.empty()) return;
    const std::string field = AbsentName(groups, label, value);
    const std::ptrdiff_t valueWidth = Measured(value, context);
    for (std::vector<std::string>& group : groups) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            std::string& line = group[i];
            const std::size_t at = line.find(name);
            if (at == std::string::npos) continue;
            const std::ptrdiff_t column = Measured(line.substr(0, at), context);
            const std::ptrdiff_t marginColumn = Measured(line, context) - kRightMargin;
            const std::ptrdiff_t left = marginColumn - column - Measured(label, context);
            if (left <= 0) {
                line = ReplaceUpToMargin(line, name, label + value, context);
                continue;
            }
            std::string below;
            // Only a line blank from the placeholder to its margin reads as the label's own.
            const std::size_t marginStart = MarginStart(line, context);
            const std::size_t after = at + name.size();
            const bool blankAfter =
                after <= marginStart && std::all_of(line.begin() + static_cast<std::ptrdiff_t>(after),
                                                    line.begin() + static_cast<std::ptrdiff_t>(marginStart),
                                                    [](char c) { return c == ' '; });
            if (blankAfter && left < kReadableWidth && left < valueWidth) {
                const std::ptrdiff_t indented = column + kBelowLabelIndent;
                below = ContinuationWith(line, indented + kReadableWidth <= marginColumn ? indented : column,
                                         field, context);
            }
            if (below.empty()) {
                line = ReplacePadded(line, name, label + field, context);
                continue;
            }
            line = ReplacePadded(line, name, label, context);
            group.insert(group.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(below));
            ++i;
        }
    }
    LayIntoLineGroups(field, value, groups, context);
}

std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                         const Context& context) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    LayIntoLines(text, name, value, result, context);
    return result;
}

void LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out, const Context& context) {
    LayIntoLines(
        text, name,
        [&](std::vector<std::vector<std::string>>& groups) {
            LayIntoLineGroups(name, value, groups, context);
        },
        out, context);
}

// Only the lines that hold the name are cut out and laid into; the rest of the
// text is copied as it stands.
void LayIntoLines(const std::string& text, const std::string& name, const GroupLayout& layGroups,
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
        layGroups(groups);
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
