#include "comments/CTemplateOutline.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "comments/CAligner.h"
#include "comments/CommentLines.h"
#include "macros/PromptSyntax.h"

namespace recognition {

namespace {

// Past this many lines a text is not counted further: the count is there for
// short texts and long templates.
constexpr std::size_t kMostLinesCounted = 4096;

// The end of a line's content: before its LF, and before a CR there.
const char* ContentEnd(const char* begin, const char* end) {
    if (end == begin || end[-1] != '\n') return end;
    --end;
    return end > begin && end[-1] == '\r' ? end - 1 : end;
}

const char* WithoutTrailingBlanks(const char* begin, const char* end) {
    while (end > begin && IsBlankOrTab(end[-1])) --end;
    return end;
}

}  // namespace

CTemplateOutline::CTemplateOutline(const std::string& templateText, const std::vector<std::string>& userNames,
                                   std::size_t room) {
    for (const std::string& name : userNames) {
        if (!name.empty() && name.find('$') == std::string::npos) m_namesWithoutDollar.push_back(name);
    }
    bool opening = true;
    const char* const textEnd = templateText.data() + templateText.size();
    for (const char* line = templateText.data(); line < textEnd && m_literalBytes <= room;) {
        const void* feed = std::memchr(line, '\n', static_cast<std::size_t>(textEnd - line));
        const char* const lineEnd = feed ? static_cast<const char*>(feed) + 1 : textEnd;
        const char* const content = ContentEnd(line, lineEnd);
        const char* const kept = WithoutTrailingBlanks(line, content);
        const bool macro = HasMacro(line, content);
        if (!macro && kept > line) {
            ++m_literalLines;
            m_literalBytes += static_cast<std::size_t>(kept - line);
        }
        if (opening) {
            const std::string_view whole(line, static_cast<std::size_t>(lineEnd - line));
            if (!macro) {
                m_openings.push_back({std::string(whole), true});
            } else {
                // A CR there may end the line once the value after it is empty.
                std::size_t first = std::min(whole.find('$'), whole.find('\r'));
                for (const std::string& name : m_namesWithoutDollar)
                    first = std::min(first, whole.find(name));
                const char* const before = WithoutTrailingBlanks(line, line + std::min(first, whole.size()));
                m_openings.push_back({std::string(line, before), false});
            }
            // Blank lines at the start, and lines that ask a prompt, may be missing.
            opening = kept == line || whole.find(prompts::kAskToUser) != std::string_view::npos;
        }
        line = lineEnd;
    }
}

bool CTemplateOutline::HasMacro(const char* begin, const char* end) const {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (std::memchr(begin, '$', length) != nullptr) return true;
    const std::string_view line(begin, length);
    return std::any_of(m_namesWithoutDollar.begin(), m_namesWithoutDollar.end(),
                       [&](const std::string& name) { return line.find(name) != std::string_view::npos; });
}

bool CTemplateOutline::MayHold(const std::string& text, std::size_t start) const {
    if (start > text.size() || text.size() - start < m_literalBytes) return false;
    // Each line without macros begins a line of its own.
    const std::size_t needed = std::min(m_literalLines, kMostLinesCounted);
    std::size_t lines = 0;
    for (std::size_t at = start; at < text.size() && lines < needed; ++lines) {
        const void* feed = std::memchr(text.data() + at, '\n', text.size() - at);
        at = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1 : text.size();
    }
    return lines >= needed && OpensAt(text, start);
}

bool CTemplateOutline::OpensAt(const std::string& text, std::size_t start) const {
    const std::size_t lineEnd = ContentEndAt(text, start);
    for (const Opening& opening : m_openings) {
        if (opening.literal) {
            Alignment alignment;
            if (Align(opening.text, text, start, layout::Measure::Bytes, alignment)) return true;
        } else if (lineEnd - start >= opening.text.size() &&
                   text.compare(start, opening.text.size(), opening.text) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace recognition
