#include "languages/CHeaderPlace.h"

#include <cctype>
#include <vector>

#include "languages/SourceLanguage.h"

namespace {

// The document's lines, each without its line end, and whether it had one.
struct Line {
    std::string text;
    bool ended;
};

std::vector<Line> FirstLines(const std::string& text, std::size_t count) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (lines.size() < count && at < text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back({line, end != std::string::npos});
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::string WithoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\f");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// "coding:" or "coding=" and a name, in a comment line (PEP 263).
bool IsCodingLine(const std::string& line) {
    if (!StartsWith(WithoutLeadingBlanks(line), "#")) return false;
    for (std::size_t at = line.find("coding"); at != std::string::npos; at = line.find("coding", at + 1)) {
        const std::size_t mark = at + 6;
        if (mark < line.size() && (line[mark] == ':' || line[mark] == '=')) {
            const std::size_t name = line.find_first_not_of(" \t", mark + 1);
            if (name != std::string::npos && (std::isalnum(static_cast<unsigned char>(line[name])) != 0))
                return true;
        }
    }
    return false;
}

bool IsFileVariablesLine(const std::string& line) {
    const std::size_t open = line.find("-*-");
    return open != std::string::npos && line.find("-*-", open + 3) != std::string::npos;
}

bool IsGoConstraint(const std::string& line) {
    return StartsWith(line, "//go:build") || StartsWith(line, "// +build");
}

}  // namespace

CHeaderPlace::Place CHeaderPlace::Of(const std::string& text, const SourceLanguage& language) {
    // No rule reads further than this.
    const std::vector<Line> lines = FirstLines(text, 64);
    std::size_t taken = 0;
    const auto place = [&]() {
        Place p;
        p.lines = static_cast<int>(taken);
        p.unended = taken > 0 && !lines[taken - 1].ended;
        return p;
    };
    // C and C++ keep theirs at line 1, as the add-in writes it.
    if (lines.empty() || language.name == "c" || language.name == "cpp") return place();

    if (language.name == "xml" || language.name == "html") {
        // The declaration may run over lines; it ends with "?>".
        if (StartsWith(lines[0].text, "<?xml")) {
            while (taken < lines.size() && lines[taken].text.find("?>") == std::string::npos) ++taken;
            if (taken == lines.size()) return Place();  // never closed: nothing to keep first
            ++taken;
        }
        if (language.name == "html" && taken < lines.size()) {
            std::string lower;
            for (const char c : WithoutLeadingBlanks(lines[taken].text))
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (StartsWith(lower, "<!doctype") && lower.find('>') != std::string::npos) ++taken;
        }
        return place();
    }
    if (language.name == "go") {
        while (taken < lines.size() && IsGoConstraint(lines[taken].text)) ++taken;
        if (taken > 0 && taken < lines.size() && WithoutLeadingBlanks(lines[taken].text).empty()) ++taken;
        return place();
    }
    if (StartsWith(lines[0].text, "#!") && !StartsWith(lines[0].text, "#![")) ++taken;
    // A coding or -*- line counts on the first two lines only.
    if (taken < lines.size() && taken < 2) {
        const std::string& line = lines[taken].text;
        if (((language.name == "python" || language.name == "ruby") && IsCodingLine(line)) ||
            IsFileVariablesLine(line))
            ++taken;
    }
    return place();
}
