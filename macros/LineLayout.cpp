#include "macros/LineLayout.h"

#include <algorithm>
#include <utility>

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

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    std::string text;
    text.reserve(total);
    for (const std::string& line : lines) text += line;
    return text;
}

std::string ReplacePadded(const std::string& text, const std::string& name, const std::string& value) {
    if (name.empty() || text.find(name) == std::string::npos) return text;
    std::string result;
    result.reserve(text.size() + value.size());
    ReplacePadded(text, name, value, result);
    return result;
}

void ReplacePadded(const std::string& text, const std::string& name, const std::string& value,
                   std::string& out) {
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
    }
    out.append(text, done, std::string::npos);
}

void OverlayAt(std::string& line, const std::string& piece, int column) {
    const int end = static_cast<int>(line.size()) - kRightMargin;
    const int pieceLength = static_cast<int>(piece.size());
    for (int p = std::max(column, 0); p < end && p - column < pieceLength; ++p) line[p] = piece[p - column];
}

// The output list is built in one go, so that continuation lines cost no
// shifting of the lines below them. The continuation lines of a run are not
// searched again in that run: they hold only pieces of the value and the kept
// margins, and only a value holding its own name could match there.
// A wrap width of 0 or less (the macro starts within the last five characters
// of its line) leaves no room to cut the value into; it is put in whole, as if
// it fitted, and the line grows. That is not a wrap.
bool ReplaceInLines(const std::string& name, std::vector<std::string>& lines, const std::string& value,
                    int separatorLength) {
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

// A value that holds its own name is run once only: each further run would
// lay in nothing but the value's own copy, and the text would grow without end.
void LayIntoLineGroups(const std::string& name, const std::string& value,
                       std::vector<std::vector<std::string>>& groups) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1;; ++run) {
        bool wrapped = false;
        for (std::vector<std::string>& group : groups)
            wrapped = ReplaceInLines(name, group, value, 0) || wrapped;
        if (!wrapped || holdsOwnName || run == kMaxLinePassRuns) break;
    }
}

bool LayIntoLineGroup(const std::string& name, const std::string& value, std::vector<std::string>& lines) {
    const bool holdsOwnName = value.find(name) != std::string::npos;
    for (int run = 1;; ++run) {
        const bool wrapped = ReplaceInLines(name, lines, value, 0);
        if (holdsOwnName || run == kMaxLinePassRuns) return true;
        if (wrapped) continue;
        for (const std::string& line : lines)
            if (line.find(name) != std::string::npos) return false;
        return true;
    }
}

std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    LayIntoLines(text, name, value, result);
    return result;
}

// Only the lines that hold the name are cut out and laid into; the rest of the
// text is copied as it stands.
void LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out) {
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
        LayIntoLineGroups(name, value, groups);
    }
    out.clear();
    std::size_t done = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        out.append(text, done, spans[i].first - done);
        for (const std::string& line : groups[i]) out += line;
        done = spans[i].second;
    }
    out.append(text, done, std::string::npos);
}

}  // namespace layout
