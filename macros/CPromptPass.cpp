#include "macros/CPromptPass.h"

#include <algorithm>
#include <set>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "macros/LineLayout.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

namespace {

using AnsweredTokens = std::set<std::string>;

// The whole-text fallback of the pass: the prompt loop over the whole text,
// from the "$ASKTOUSER" at pos (-1: none) on, with the tokens answered so far. It asks the prompts in text
// order, each distinct token once, and puts every answer in place of every occurrence of its token. The pass
// always ends:
// - "$ASKTOUSER" with no "$" after it is not asked and stays; nothing after it
//   can be a prompt, so the pass ends there.
// - A prompt text holding a line feed is not asked: its token
//   lies on no single line, so no answer could be put in. It stays, and the
//   pass goes on at its closing "$", which may open the next prompt.
// - A token already answered that is in the text again (its answer brought it
//   back) stays as text; the pass goes on after it.
std::string ExpandPromptsInText(std::string text, text::Position pos, AnsweredTokens& answered,
                                const CPromptPass::AskFunction& ask, const layout::Context& context,
                                const CStandInPrompts& standIns) {
    std::string scratch;
    while (pos != -1) {
        const text::Position close = text::Find(text, "$", pos + 1);
        if (close == -1) break;

        const std::string prompt =
            text::Mid(text, pos + prompts::kAskToUserLength, close - pos - prompts::kAskToUserLength);
        const std::string token = text.substr(pos, close - pos + 1);
        if (answered.count(token) != 0) {
            pos = text::Find(text, prompts::kAskToUser, close + 1);
            continue;
        }
        if (prompt.find('\n') != std::string::npos) {
            pos = text::Find(text, prompts::kAskToUser, close);
            continue;
        }

        answered.insert(token);
        const std::string answer = ask(prompts::LabelFor(standIns.PromptTextOf(token, prompt)));
        // Everything before the token's first occurrence stays as it is, so the
        // search goes on from there: a prompt inside the answer is asked next.
        const text::Position first = std::min(pos, text::Find(text, token, 0));
        standIns.LayIntoLines(text, token, answer, scratch, context);
        text.swap(scratch);
        pos = text::Find(text, prompts::kAskToUser,
                         first + static_cast<text::Position>(standIns.LabelLength(token)));
    }
    return text;
}

}  // namespace

CPromptPass::CPromptPass(const std::string& text, const AskFunction& ask, const layout::Context& context,
                         const CStandInPrompts& standIns)
    : m_template(text), m_ask(ask), m_context(context), m_standIns(standIns) {
    const std::string_view all(m_template);
    std::size_t done = 0;
    for (std::size_t found = all.find(prompts::kAskToUser); found != std::string_view::npos;
         found = all.find(prompts::kAskToUser, done)) {
        const std::size_t lineFeedBefore = found == 0 ? std::string_view::npos : all.rfind('\n', found - 1);
        const std::size_t begin = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
        const std::size_t lineFeed = all.find('\n', found);
        const std::size_t end = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;
        if (begin > done) AddLine(all.substr(done, begin - done), -1, -1, true);
        AddLine(all.substr(begin, end - begin), -1, -1, false);
        done = end;
    }
    if (done < all.size() || m_lines.empty()) AddLine(all.substr(done), -1, -1, true);
    for (std::size_t i = 0; i + 1 < m_lines.size(); ++i) m_lines[i].next = static_cast<std::ptrdiff_t>(i + 1);
}

void CPromptPass::Expand(std::string& result) {
    Position at{0, 0};
    bool found = NextPrompt(at);
    while (found) {
        const std::string_view line = m_lines[at.line].text;
        const std::size_t close = line.find('$', at.offset + 1);
        if (close == std::string_view::npos) {
            Position end = at;
            if (!NextDollarBelow(end)) break;
            PassTo(at, end);
            found = NextPrompt(at);
            continue;
        }

        const std::string_view token = line.substr(at.offset, close - at.offset + 1);
        if (m_answered.count(std::string(token)) != 0) {
            at.offset = close + 1;
            found = NextPrompt(at);
            continue;
        }
        std::vector<std::ptrdiff_t> holders;
        if (!CollectHolders(token, at, holders)) {
            result = ContinueInText(at);
            return;
        }

        m_answered.emplace(token);
        m_firstHolder.erase(std::string(token));
        const std::string tokenText(token);
        const std::string prompt = m_standIns.PromptTextOf(
            tokenText,
            tokenText.substr(prompts::kAskToUserLength, tokenText.size() - prompts::kAskToUserLength - 1));
        const std::string answer = m_ask(prompts::LabelFor(prompt));
        Replace(holders, tokenText, answer);
        // The scan goes on where the token stood, now the start of its answer
        // (after a stand-in's label, which is text, never a prompt).
        at.offset += m_standIns.LabelLength(tokenText);
        found = NextPrompt(at);
    }
    JoinAll(result);
}

// The first "$ASKTOUSER" at or after the position. An offset beyond its line
// goes on into the lines that follow.
bool CPromptPass::NextPrompt(Position& at) {
    for (;;) {
        Line& line = m_lines[at.line];
        const std::size_t found =
            line.inert ? std::string_view::npos : line.text.find(prompts::kAskToUser, at.offset);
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
bool CPromptPass::NextDollarBelow(Position& at) const {
    for (std::ptrdiff_t index = m_lines[at.line].next; index != -1; index = m_lines[index].next) {
        const std::size_t found = m_lines[index].text.find('$');
        if (found == std::string_view::npos) continue;
        at = Position{index, found};
        return true;
    }
    return false;
}

void CPromptPass::PassTo(Position& at, const Position& to) {
    for (std::ptrdiff_t index = at.line; index != to.line; index = m_lines[index].next)
        m_lines[index].passed = true;
    at = to;
}

// The lines that hold the token; false when one of them lies behind the scan.
bool CPromptPass::CollectHolders(std::string_view token, const Position& at,
                                 std::vector<std::ptrdiff_t>& holders) const {
    const auto first = m_firstHolder.find(std::string(token));
    if (first == m_firstHolder.end()) return false;
    for (std::ptrdiff_t h = first->second; h != -1; h = m_holders[static_cast<std::size_t>(h)].next) {
        const Holder& holder = m_holders[static_cast<std::size_t>(h)];
        const Line& line = m_lines[holder.line];
        if (line.version != holder.version) continue;
        if (line.passed) return false;
        if (holder.line == at.line && line.text.find(token) < at.offset) return false;
        holders.push_back(holder.line);
    }
    return true;
}

void CPromptPass::Replace(const std::vector<std::ptrdiff_t>& holders, const std::string& token,
                          const std::string& answer) {
    std::vector<std::vector<std::string>> groups;
    groups.reserve(holders.size());
    for (std::ptrdiff_t index : holders) groups.emplace_back(1, std::string(m_lines[index].text));
    m_standIns.LayIntoLineGroups(token, answer, groups, m_context);
    for (std::size_t i = 0; i < holders.size(); ++i)
        SetText(holders[i], layout::JoinLines(groups[i], m_context));
}

// Puts the text in place of the line, cut into lines again where it holds line
// feeds, and reads the tokens of every line it gives.
void CPromptPass::SetText(std::ptrdiff_t index, std::string text) {
    std::size_t lineFeed = text.find('\n');
    const std::size_t firstEnd = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
    // The lines after the first go into slots of their own, before the first
    // line's slot is written over with its part.
    std::ptrdiff_t previous = index;
    for (std::size_t begin = firstEnd; begin < text.size(); begin = lineFeed + 1) {
        lineFeed = text.find('\n', begin);
        const std::size_t end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        m_store.emplace_back(text, begin, end - begin);
        const std::ptrdiff_t added = AddLine(m_store.back(), static_cast<std::ptrdiff_t>(m_store.size() - 1),
                                             m_lines[previous].next, false);
        m_lines[previous].next = added;
        previous = added;
        if (lineFeed == std::string::npos) break;
    }
    text.resize(firstEnd);
    Line& line = m_lines[index];
    if (line.store == -1) {
        m_store.push_back(std::move(text));
        line.store = static_cast<std::ptrdiff_t>(m_store.size() - 1);
    } else {
        m_store[static_cast<std::size_t>(line.store)] = std::move(text);
    }
    line.text = m_store[static_cast<std::size_t>(line.store)];
    ++line.version;
    Index(index);
}

std::ptrdiff_t CPromptPass::AddLine(std::string_view text, std::ptrdiff_t store, std::ptrdiff_t next,
                                    bool inert) {
    m_lines.push_back(Line{text, store, next, 0, false, inert});
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(m_lines.size() - 1);
    if (!inert) Index(index);
    return index;
}

void CPromptPass::Index(std::ptrdiff_t index) {
    const Line& line = m_lines[index];
    const std::string_view text = line.text;
    std::vector<std::string_view> tokens;
    for (std::size_t pos = text.find(prompts::kAskToUser); pos != std::string_view::npos;
         pos = text.find(prompts::kAskToUser, pos)) {
        const std::size_t close = text.find('$', pos + 1);
        if (close == std::string_view::npos) break;
        tokens.push_back(text.substr(pos, close - pos + 1));
        pos = close;
    }
    if (tokens.size() > 1) {
        std::sort(tokens.begin(), tokens.end());
        tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    }
    for (const std::string_view view : tokens) {
        std::string token(view);
        // A token already answered is never asked again: its holders are not needed.
        if (m_answered.count(token) != 0) continue;
        const auto first = m_firstHolder.emplace(std::move(token), -1).first;
        if (first->second != -1 && m_holders[static_cast<std::size_t>(first->second)].line == index) {
            m_holders[static_cast<std::size_t>(first->second)].version = line.version;
            continue;
        }
        m_holders.push_back(Holder{index, line.version, first->second});
        first->second = static_cast<std::ptrdiff_t>(m_holders.size() - 1);
    }
}

void CPromptPass::JoinAll(std::string& text) const {
    std::size_t total = 0;
    for (std::ptrdiff_t index = 0; index != -1; index = m_lines[index].next)
        total += m_lines[index].text.size();
    CExpansionTooLarge::Check(total, m_context.sizeLimit);
    text.clear();
    text.reserve(total);
    for (std::ptrdiff_t index = 0; index != -1; index = m_lines[index].next) text += m_lines[index].text;
}

std::string CPromptPass::ContinueInText(const Position& at) {
    std::size_t pos = at.offset;
    for (std::ptrdiff_t index = 0; index != at.line; index = m_lines[index].next)
        pos += m_lines[index].text.size();
    AnsweredTokens answered;
    for (const std::string& token : m_answered) answered.emplace(token);
    std::string text;
    JoinAll(text);
    return ExpandPromptsInText(std::move(text), static_cast<text::Position>(pos), answered, m_ask, m_context,
                               m_standIns);
}
