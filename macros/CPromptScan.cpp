#include "macros/CPromptScan.h"

#include <cstring>

#include "macros/CExpansionTooLarge.h"
#include "macros/PromptSyntax.h"

namespace {

// A token right after one of these could be completed by an answer put in
// before it: "$ASK" + an answer "TOUSERx" + "$".
const char kBeginsAPrompt[] = "$ASKTOUSE";

bool HasDollar(const std::string& text, std::size_t begin, std::size_t end) {
    return begin < end && std::memchr(text.data() + begin, '$', end - begin) != nullptr;
}

}  // namespace

CPromptScan::CPromptScan(const std::string& text, PromptMode mode, const AskFunction& ask,
                         const layout::Context& context)
    : m_text(text), m_mode(mode), m_ask(ask), m_context(context) {}

bool CPromptScan::Expand(std::string& out) {
    // Counting columns, the scan lays out ASCII text only, where columns are bytes.
    if (layout::CountsApart(m_text, m_context)) return false;
    out.clear();
    out.reserve(m_text.size() + m_text.size() / 8);
    std::size_t done = 0;
    for (std::size_t at = m_text.find(prompts::kAskToUser); at != std::string::npos;
         at = m_text.find(prompts::kAskToUser, done)) {
        if (m_mode == PromptMode::InLines) {
            // done is the start of a line; so is the last line feed before at.
            std::size_t lineBegin = at;
            while (lineBegin > done && m_text[lineBegin - 1] != '\n') --lineBegin;
            const std::size_t lineFeed = m_text.find('\n', at);
            const std::size_t lineEnd = lineFeed == std::string::npos ? m_text.size() : lineFeed + 1;
            out.append(m_text, done, lineBegin - done);
            bool ended = false;
            if (!LayLine(lineBegin, lineEnd, at, ended, out)) return false;
            done = lineEnd;
            if (ended) break;
            continue;
        }
        std::size_t close = 0;
        const Found found = TokenAt(at, close);
        if (found == Found::End) break;
        if (found == Found::Unsure) return false;
        const std::string* answer = AnswerTo(at, close);
        if (answer == nullptr) return false;
        out.append(m_text, done, at - done);
        out += *answer;
        CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
        done = close + 1;
    }
    out.append(m_text, done, std::string::npos);
    CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
    return true;
}

// The token that begins at the "$ASKTOUSER" at at; End when no "$" follows
// (nothing after it can be a prompt, so the pass ends there).
CPromptScan::Found CPromptScan::TokenAt(std::size_t at, std::size_t& close) const {
    close = m_text.find('$', at + 1);
    if (close == std::string::npos) return Found::End;
    if (at > 0 && std::memchr(kBeginsAPrompt, m_text[at - 1], sizeof kBeginsAPrompt - 1) != nullptr)
        return Found::Unsure;
    if (m_text.compare(close, prompts::kAskToUserLength, prompts::kAskToUser) == 0) return Found::Unsure;
    if (m_mode == PromptMode::InLines && std::memchr(m_text.data() + at, '\n', close - at) != nullptr)
        return Found::Unsure;
    return Found::Token;
}

// The answer to the token [at, close], asked the first time; null when it
// holds a "$" (or, counting columns, a byte that is not ASCII).
const std::string* CPromptScan::AnswerTo(std::size_t at, std::size_t close) {
    const std::string_view token = std::string_view(m_text).substr(at, close - at + 1);
    auto found = m_answers.find(token);
    if (found == m_answers.end()) {
        const std::string label = prompts::LabelFor(std::string(
            token.substr(prompts::kAskToUserLength, token.size() - prompts::kAskToUserLength - 1)));
        found = m_answers.emplace(token, m_ask(label)).first;
        m_asked.push_back(token);
    }
    const bool countsAsBytes = !layout::CountsApart(found->second, m_context);
    return found->second.find('$') == std::string::npos && countsAsBytes ? &found->second : nullptr;
}

std::vector<std::pair<std::string, std::string>> CPromptScan::GetQuestions() const {
    std::vector<std::pair<std::string, std::string>> questions;
    questions.reserve(m_asked.size());
    for (const std::string_view token : m_asked) {
        questions.emplace_back(prompts::LabelFor(std::string(token.substr(
                                   prompts::kAskToUserLength, token.size() - prompts::kAskToUserLength - 1))),
                               m_answers.at(token));
    }
    return questions;
}

// The line [lineBegin, lineEnd) with its tokens' answers laid in; at is its
// first "$ASKTOUSER". ended: the pass ends on this line.
bool CPromptScan::LayLine(std::size_t lineBegin, std::size_t lineEnd, std::size_t at, bool& ended,
                          std::string& out) {
    m_lineTokens.clear();
    m_lineAnswers.clear();
    for (; at != std::string::npos && at < lineEnd; at = m_text.find(prompts::kAskToUser, at)) {
        std::size_t close = 0;
        const Found found = TokenAt(at, close);
        if (found == Found::End) {
            ended = true;
            break;
        }
        if (found == Found::Unsure) return false;
        const std::string* answer = AnswerTo(at, close);
        if (answer == nullptr) return false;
        m_lineTokens.emplace_back(at, close);
        m_lineAnswers.push_back(answer);
        at = close + 1;
    }

    const std::size_t length = lineEnd - lineBegin;
    if (m_lineTokens.size() == 1) {
        // Continuation lines keep the first three and the last five bytes.
        if (HasDollar(m_text, lineBegin, lineBegin + std::min<std::size_t>(length, layout::kKeptPrefix)) ||
            HasDollar(m_text, lineEnd - std::min<std::size_t>(length, layout::kRightMargin), lineEnd))
            return false;
        const auto& token = m_lineTokens.front();
        layout::AppendLaidIntoLine(out, m_text, lineBegin, lineEnd, token.first, token.second + 1,
                                   *m_lineAnswers.front(), m_line, m_context);
        return true;
    }

    // Each answer fits where its token first stands and keeps the line's
    // length, and holds no line feed: one would make the tokens after it the
    // start of a line of their own, with columns and a length of its own.
    std::unordered_map<std::string, std::size_t> firstColumn;
    for (std::size_t k = 0; k < m_lineTokens.size(); ++k) {
        if (m_lineAnswers[k]->find('\n') != std::string::npos) return false;
        const std::size_t tokenLength = m_lineTokens[k].second + 1 - m_lineTokens[k].first;
        const std::size_t column =
            firstColumn
                .emplace(m_text.substr(m_lineTokens[k].first, tokenLength), m_lineTokens[k].first - lineBegin)
                .first->second;
        const std::size_t answerLength = m_lineAnswers[k]->size();
        const std::ptrdiff_t width =
            static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(column) - layout::kRightMargin;
        if (width > 0 && width <= static_cast<std::ptrdiff_t>(answerLength)) return false;
        if (answerLength > tokenLength) {
            const std::size_t needed = answerLength - tokenLength;
            if (layout::SpacesAt(m_text, m_lineTokens[k].second + 1, lineEnd, needed) != needed) return false;
        }
    }
    std::size_t done = lineBegin;
    for (std::size_t k = 0; k < m_lineTokens.size(); ++k) {
        out.append(m_text, done, m_lineTokens[k].first - done);
        done = layout::AppendPadded(out, m_text, m_lineTokens[k].first, m_lineTokens[k].second + 1,
                                    *m_lineAnswers[k], lineEnd);
    }
    out.append(m_text, done, lineEnd - done);
    CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
    return true;
}
