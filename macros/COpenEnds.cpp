/*
 * Replaces the macro names and prompt tokens that end a line's content with placeholders, and
 * later checks that the prompt ones survived expansion. The constructor first collects the places
 * to rename, then builds m_text from the pieces between them, filling m_aliases for macros and
 * m_prompts for prompts. CameThrough takes the expanded text and compares the placeholders it
 * finds with m_promptPlaces. It needs m_tokens, which stays empty when there was nothing to rename
 * or no placeholder could be made.
 */
#include "macros/COpenEnds.h"

#include <cstddef>

#include "macros/CPlaceholderTokens.h"
#include "macros/PromptSyntax.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The prompt token that ends the line's content, as a scan from the line's
// start finds the tokens: [begin, content's end); npos where none does.
std::size_t PromptTokenEnding(std::string_view content) {
    const std::string_view ask = prompts::kAskToUser;
    std::size_t found = std::string_view::npos;
    for (std::size_t at = content.find(ask); at != std::string_view::npos;) {
        const std::size_t close = content.find('$', at + ask.size());
        if (close == std::string_view::npos) break;
        if (close + 1 == content.size()) found = at;
        // Going on behind the closing "$" keeps it from opening another token as well, so a match
        // that starts on it does not count.
        at = content.find(ask, close + 1);
    }
    return found;
}

}  // namespace

COpenEnds::COpenEnds(const std::string& text, const std::vector<Macro>& macros,
                     const std::vector<std::string>& userNames, bool promptsInLines,
                     const CLabelledPrompts& labelled)
    : m_prompts(labelled) {
    // Where each line's content ends, and what ends it there.
    struct Rename {
        std::size_t begin, end;
        std::ptrdiff_t macro;  // -1: a prompt
    };
    std::vector<Rename> renames;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t feed = text.find('\n', begin);
        const std::size_t lineEnd = feed == std::string::npos ? text.size() : feed + 1;
        std::size_t contentEnd = feed == std::string::npos ? text.size() : feed;
        // The carriage return stays outside the content, so a rename leaves the line ending as it
        // was.
        if (contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
        const std::string_view content(text.data() + begin, contentEnd - begin);
        begin = lineEnd;
        if (content.empty() || content.back() != '$') continue;
        std::ptrdiff_t chosen = -1;
        // The first macro in list order wins, even if a later and longer name also ends the line.
        for (std::size_t m = 0; m < macros.size() && chosen < 0; ++m)
            if (!macros[m].name.empty() && EndsWith(content, macros[m].name))
                chosen = static_cast<std::ptrdiff_t>(m);
        if (chosen >= 0) {
            const std::size_t nameLength = macros[static_cast<std::size_t>(chosen)].name.size();
            renames.push_back(Rename{contentEnd - nameLength, contentEnd, chosen});
            continue;
        }
        if (!promptsInLines) continue;
        const std::size_t token = PromptTokenEnding(content);
        if (token == std::string_view::npos) continue;
        // begin already points at the next line, so the offset is counted back from the content's
        // end: with contentEnd 50, a content of 10 bytes and token 4, the token begins at 44.
        const std::size_t tokenBegin = contentEnd - (content.size() - token);
        // A prompt that is already labelled keeps its own token.
        if (labelled.Find(std::string_view(text).substr(tokenBegin, contentEnd - tokenBegin)) != nullptr)
            continue;
        renames.push_back(Rename{tokenBegin, contentEnd, -1});
    }
    if (renames.empty()) return;

    std::vector<const std::string*> reserved = {&text};
    std::vector<std::string> values;
    values.reserve(macros.size());
    for (const Macro& macro : macros) values.emplace_back(macro.value);
    // A separate loop, since the addresses are taken only once values has stopped growing.
    for (const std::string& value : values) reserved.push_back(&value);
    m_tokens.emplace(reserved, userNames);
    // Giving up here leaves m_text empty and m_renamed not set, and CameThrough then returns
    // false.
    if (!m_tokens->CanMake()) {
        m_tokens.reset();
        return;
    }
    const CPlaceholderTokens& tokens = *m_tokens;
    std::size_t done = 0;
    std::size_t number = 0;
    // A macro's placeholder is one for all its occurrences; a prompt's too.
    m_aliases.assign(macros.size(), std::string());
    std::vector<std::pair<std::string, std::string>> promptTokens;  // prompt text, placeholder
    for (const Rename& rename : renames) {
        m_text.append(text, done, rename.begin - done);
        done = rename.end;
        if (rename.macro >= 0) {
            std::string& token = m_aliases[static_cast<std::size_t>(rename.macro)];
            // Macros and prompts draw from one counter, so no number is used twice. An alias left
            // empty marks a macro that ended no line.
            if (token.empty()) token = tokens.Token(number++);
            m_text += token;
            continue;
        }
        const std::size_t textBegin = rename.begin + prompts::kAskToUserLength;
        const std::string promptText = text.substr(textBegin, rename.end - 1 - textBegin);
        std::string token;
        for (const auto& known : promptTokens)
            if (known.first == promptText) token = known.second;
        if (token.empty()) {
            token = tokens.Token(number++);
            promptTokens.emplace_back(promptText, token);
            m_prompts.Add(token, CLabelledPrompts::Prompt{promptText, std::string(), false});
            m_promptTexts.insert(promptText);
        }
        // Counts places, not different prompts: the same prompt at the end of two lines shares one
        // placeholder but adds 2.
        ++m_promptPlaces;
        m_text += token;
    }
    m_text.append(text, done, std::string::npos);
    m_renamed = true;
}

bool COpenEnds::CameThrough(const std::string& expanded) const {
    if (!m_tokens) return false;
    // Every placeholder left is a prompt's, whole. One whose "$" went to a
    // neighbouring name is looked for too: its name and marker are left.
    std::size_t whole = 0;
    const std::string_view ask = prompts::kAskToUser;
    // Searching without the leading "$" also finds a placeholder that has lost it.
    const std::string_view name = ask.substr(1);
    for (std::size_t at = expanded.find(name); at != std::string::npos; at = expanded.find(name, at + 1)) {
        const std::size_t marker = at + name.size();
        // Without a marker byte behind it this is an ordinary prompt, which does not count.
        if (marker >= expanded.size() || !m_tokens->IsMarker(expanded[marker])) continue;
        const std::size_t close = expanded.find('$', marker + 1);
        if (at == 0 || expanded[at - 1] != '$' || close == std::string::npos ||
            m_prompts.Find(std::string_view(expanded).substr(at - 1, close + 2 - at)) == nullptr)
            return false;
        ++whole;
    }
    // A placeholder that was dropped or doubled during expansion shows up as a different count.
    if (whole != m_promptPlaces) return false;
    // And each is a token where the prompt pass looks for them, left to right,
    // a token that spans lines passed over up to its closing "$".
    std::size_t met = 0;
    for (std::size_t at = expanded.find(ask); at != std::string::npos;) {
        const std::size_t close = expanded.find('$', at + ask.size());
        if (close == std::string::npos) break;
        const std::string_view token = std::string_view(expanded).substr(at, close + 1 - at);
        if (m_prompts.Find(token) != nullptr && m_tokens->BeginsAt(token, 0)) ++met;
        const bool spans = token.find('\n') != std::string_view::npos;
        // An unclosed prompt earlier on the same line takes the placeholder's opening "$" as its
        // close; the scan then resumes behind that "$", misses the placeholder, and met falls
        // short. After a token that spans lines the closing "$" is read again, so it can still
        // open a placeholder.
        at = expanded.find(ask, spans ? close : close + 1);
    }
    return met == m_promptPlaces;
}
