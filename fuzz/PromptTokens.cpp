/*
 * Decides whether the tokens of a template text stand apart from one another. A first pass walks
 * from "$" to "$", matches a token at each and records where names start; a second searches the
 * whole text for each name and holds the finds against that record. Except in plain mode, a third
 * keeps every "$" away from both ends of its line. The first violation ends the work with false.
 */
#include "fuzz/PromptTokens.h"

#include <algorithm>
#include <cstddef>

#include "macros/CMacroExpander.h"

namespace fuzztokens {

namespace {

const std::string kAskToUser = "$ASKTOUSER";

bool StartsAt(const std::string& text, std::size_t at, const std::string& part) {
    return text.compare(at, part.size(), part) == 0;
}

bool StartsAtAny(const std::string& text, std::size_t at, const std::vector<std::string>& names) {
    if (StartsAt(text, at, kAskToUser)) return true;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return !name.empty() && StartsAt(text, at, name); });
}

}  // namespace

bool PromptsStandAlone(const std::string& text, PromptMode promptMode,
                       const std::vector<std::string>& otherNames) {
    std::vector<std::string> names = CMacroExpander::BuiltInNames();
    names.insert(names.end(), otherNames.begin(), otherNames.end());
    std::vector<bool> nameStart(text.size(), false);
    for (std::size_t at = text.find('$'); at != std::string::npos;) {
        std::size_t end = std::string::npos;
        if (StartsAt(text, at, kAskToUser)) {
            // The token ends at the next "$", which must be on the same line: for "$ASKTOUSERAge$"
            // at 0, close is 13 and end 14.
            const std::size_t close = text.find('$', at + 1);
            if (close == std::string::npos || text.find('\n', at) < close) return false;
            end = close + 1;
        } else {
            for (const std::string& name : names) {
                if (!name.empty() && StartsAt(text, at, name)) {
                    nameStart[at] = true;
                    end = at + name.size();
                    break;
                }
            }
            if (end == std::string::npos) return false;
        }
        // A closing "$" that begins another token is shared by the two.
        if (text[end - 1] == '$' && StartsAtAny(text, end - 1, names)) return false;
        at = text.find('$', end);
    }
    for (const std::string& name : names) {
        if (name.empty()) continue;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            // Catches a name that begins inside a prompt's text or another token, where the walk
            // recorded no start.
            if (!nameStart[at]) return false;
        }
    }
    if (promptMode == PromptMode::Plain) return true;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::size_t length = end - begin;
        const std::size_t first = text.find('$', begin);
        if (first < begin + std::min<std::size_t>(3, length)) return false;
        const std::size_t last = text.rfind('$', end - 1);
        // The line feed counts as part of the line: 12 characters from 0 may hold "$" only at 3 to
        // 6. rfind can land in an earlier line, hence the test against begin.
        if (last != std::string::npos && last >= begin && last + 5 >= end) return false;
        begin = end;
    }
    return true;
}

}  // namespace fuzztokens
