#include "ReferenceExpand.h"

#include <set>

namespace reference {

namespace {

const std::string kAsk = "$ASKTOUSER";
const std::size_t kThreshold = 30;
const int kMargin = 5;
const int kPrefix = 3;
const int kRuns = 11;

// Every occurrence of the name, from the left, becomes the value; padded:
// filled with spaces to the name's length, or using up the spaces behind it.
std::string Replace(const std::string& text, const std::string& name, const std::string& value, bool padded) {
    if (name.empty()) return text;
    std::string result;
    std::size_t done = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, done)) {
        result.append(text, done, at - done);
        result += value;
        done = at + name.size();
        if (!padded) continue;
        if (value.size() < name.size()) {
            result.append(name.size() - value.size(), ' ');
        } else if (value.size() > name.size()) {
            const std::size_t needed = value.size() - name.size();
            if (text.size() >= done + needed && text.compare(done, needed, std::string(needed, ' ')) == 0)
                done += needed;
        }
    }
    return result.append(text, done, std::string::npos);
}

std::string ReplaceAll(const std::string& text, const std::string& name, const std::string& value) {
    return Replace(text, name, value, false);
}

std::string Mid(const std::string& text, int first, int count) {
    if (first < 0) first = 0;
    if (count <= 0 || first >= static_cast<int>(text.size())) return std::string();
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        lines.back() += c;
        if (c == '\n') lines.emplace_back();
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

void OverlayAt(std::string& line, const std::string& piece, int column) {
    for (int p = column;
         p < static_cast<int>(line.size()) - kMargin && p - column < static_cast<int>(piece.size()); ++p) {
        if (p >= 0) line[static_cast<std::size_t>(p)] = piece[static_cast<std::size_t>(p - column)];
    }
}

// The first line end of the text; CR LF when it has none.
std::string LineEndOf(const std::string& text) {
    const std::size_t lineFeed = text.find('\n');
    if (lineFeed == std::string::npos) return "\r\n";
    return lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

// One run of the line pass. The continuation lines it puts in are looked at
// as well, down to the tenth generation, unless the value holds the name. A
// line without a line end (the last) gets lineEnd before its continuation
// lines, and each of them but the last before the next.
bool ReplaceInLines(const std::string& name, std::vector<std::string>& lines, const std::string& value,
                    const std::string& lineEnd) {
    if (name.empty()) return false;
    const int deepest = value.find(name) == std::string::npos ? kRuns - 1 : 0;
    std::vector<int> generation(lines.size(), 0);
    bool wrapped = false;
    const bool unendedLast = !lines.empty() && lines.back().find('\n') == std::string::npos;
    // Continuation lines are put in below their line, so the last line's
    // stand from here to the end when the run is over.
    std::size_t lastLine = lines.size() - 1;
    const int valueLength = static_cast<int>(value.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (generation[i] > deepest) continue;
        const std::size_t found = lines[i].find(name);
        if (found == std::string::npos) continue;
        const int column = static_cast<int>(found);
        const int width = static_cast<int>(lines[i].size()) - column - kMargin;
        if (width <= 0 || width > valueLength) {
            lines[i] = ReplacePadded(lines[i], name, value);
            continue;
        }
        const int pieces = valueLength / width + 1;
        lines[i] = ReplacePadded(lines[i], name, Mid(value, 0, width));
        std::string blank = lines[i];
        for (int p = kPrefix; p < static_cast<int>(blank.size()) - kMargin; ++p)
            blank[static_cast<std::size_t>(p)] = ' ';
        for (int k = 1; k < pieces; ++k) {
            std::string continuation = blank;
            OverlayAt(continuation, Mid(value, k * width, width), column);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + k, continuation);
            generation.insert(generation.begin() + static_cast<std::ptrdiff_t>(i) + k, generation[i] + 1);
        }
        if (i < lastLine) lastLine += static_cast<std::size_t>(pieces - 1);
        wrapped = true;
    }
    // The lines that the last line (without a line end) became, in the run's
    // end: each but the last gets the line end.
    if (unendedLast) {
        for (std::size_t i = lastLine; i + 1 < lines.size(); ++i) lines[i] += lineEnd;
    }
    return wrapped;
}

}  // namespace

std::string ReplacePadded(const std::string& text, const std::string& name, const std::string& value) {
    return Replace(text, name, value, true);
}

std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value) {
    return LayIntoLines(text, name, value, LineEndOf(text));
}

std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                         const std::string& lineEnd) {
    std::vector<std::string> lines = SplitLines(text);
    for (int run = 1; run <= kRuns; ++run) {
        if (!ReplaceInLines(name, lines, value, lineEnd)) break;
        if (value.find(name) != std::string::npos) break;
    }
    return Join(lines);
}

std::string ExpandMacros(std::string text, const NamedValues& builtIns, const NamedValues& userMacros) {
    const std::string lineEnd = LineEndOf(text);
    for (const auto& macro : builtIns) {
        text = macro.second.size() < kThreshold ? ReplacePadded(text, macro.first, macro.second)
                                                : LayIntoLines(text, macro.first, macro.second, lineEnd);
    }
    for (const auto& macro : userMacros) {
        text = macro.second.size() < kThreshold ? ReplaceAll(text, macro.first, macro.second)
                                                : LayIntoLines(text, macro.first, macro.second, lineEnd);
    }
    return text;
}

std::string ExpandPrompts(std::string text, PromptMode mode, const Ask& ask) {
    std::set<std::string> answered;
    const std::string lineEnd = LineEndOf(text);
    std::size_t pos = text.find(kAsk);
    while (pos != std::string::npos) {
        const std::size_t close = text.find('$', pos + 1);
        if (close == std::string::npos) break;
        const std::string promptText = text.substr(pos + kAsk.size(), close - pos - kAsk.size());
        const std::string token = text.substr(pos, close - pos + 1);
        if (answered.count(token) != 0) {
            pos = text.find(kAsk, close + 1);
            continue;
        }
        if (mode == PromptMode::InLines && promptText.find('\n') != std::string::npos) {
            pos = text.find(kAsk, close);
            continue;
        }
        answered.insert(token);
        const std::string answer = ask(promptText + " :");
        const std::size_t first = text.find(token);
        text = mode == PromptMode::InLines ? LayIntoLines(text, token, answer, lineEnd)
                                           : ReplaceAll(text, token, answer);
        pos = text.find(kAsk, first);
    }
    return text;
}

}  // namespace reference
