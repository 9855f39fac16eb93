#include "macros/CPromptScan.h"

#include <algorithm>
#include <cstring>

#include "macros/CExpansionTooLarge.h"
#include "macros/PromptSyntax.h"

namespace {

// A line laid in the rules' order is given up once laying it again for each
// answer has cost more than this many times its size, and this many bytes.
constexpr std::size_t kLaidAgainFactor = 16;
constexpr std::size_t kLaidAgainAllowance = 64 * 1024;

// A token right after one of these could be completed by an answer put in
// before it: "$ASK" + an answer "TOUSERx" + "$".
const char kBeginsAPrompt[] = "$ASKTOUSE";

bool BeginsAPrompt(char c) { return std::memchr(kBeginsAPrompt, c, sizeof kBeginsAPrompt - 1) != nullptr; }

// The label that asks for the token "$ASKTOUSER" + prompt text + "$".
std::string LabelOf(std::string_view token) {
    return prompts::LabelFor(
        std::string(token.substr(prompts::kAskToUserLength, token.size() - prompts::kAskToUserLength - 1)));
}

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
    return m_mode == PromptMode::Plain ? ExpandPlain(out) : LayIntoLines(out);
}

bool CPromptScan::LayIntoLines(std::string& out) {
    out.clear();
    out.reserve(m_text.size() + m_text.size() / 8);
    std::size_t done = 0;
    for (std::size_t at = m_text.find(prompts::kAskToUser); at != std::string::npos;
         at = m_text.find(prompts::kAskToUser, done)) {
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
    }
    out.append(m_text, done, std::string::npos);
    CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
    return true;
}

// The template's tokens are read and counted first, so that the size of the
// rules' text after each answer is known when it is asked.
bool CPromptScan::ExpandPlain(std::string& out) {
    struct Met {
        std::size_t at;
        std::size_t close;
        std::ptrdiff_t token;
    };
    std::vector<Met> met;
    for (std::size_t at = m_text.find(prompts::kAskToUser); at != std::string::npos;) {
        std::size_t close = 0;
        const Found found = TokenAt(at, close);
        if (found == Found::End) break;
        if (found == Found::Unsure) return false;
        const std::ptrdiff_t token = TokenOf(std::string_view(m_text).substr(at, close - at + 1));
        ++m_tokens[static_cast<std::size_t>(token)].count;
        met.push_back(Met{at, close, token});
        at = m_text.find(prompts::kAskToUser, close + 1);
    }
    m_size = m_text.size();
    out.clear();
    out.reserve(m_text.size() + m_text.size() / 8);
    std::size_t done = 0;
    for (const Met& occurrence : met) {
        out.append(m_text, done, occurrence.at - done);
        if (!WriteAnswer(occurrence.token, out)) return false;
        done = occurrence.close + 1;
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
    if (at > 0 && BeginsAPrompt(m_text[at - 1])) return Found::Unsure;
    if (m_text.compare(close, prompts::kAskToUserLength, prompts::kAskToUser) == 0) return Found::Unsure;
    if (m_mode == PromptMode::InLines && std::memchr(m_text.data() + at, '\n', close - at) != nullptr)
        return Found::Unsure;
    return Found::Token;
}

std::ptrdiff_t CPromptScan::TokenOf(std::string_view text, bool copy) {
    const auto found = m_ids.find(text);
    if (found != m_ids.end()) return found->second;
    m_tokens.emplace_back();
    Token& token = m_tokens.back();
    if (copy) {
        m_copies.emplace_back(text);
        text = m_copies.back();
    }
    token.text = text;
    const std::ptrdiff_t id = static_cast<std::ptrdiff_t>(m_tokens.size() - 1);
    m_ids.emplace(text, id);
    return id;
}

void CPromptScan::Ask(std::ptrdiff_t id) {
    Token& token = m_tokens[static_cast<std::size_t>(id)];
    token.asked = true;
    m_asked.push_back(id);
    token.order = m_asked.size();
    token.answer = m_ask(LabelOf(token.text));
}

// The answer cut into its text and its prompts; false where it holds a "$"
// that could form a token with the text around it, or a prompt that could
// begin or close otherwise than in the answer alone.
bool CPromptScan::ReadAnswer(Token& token) {
    const std::string& answer = token.answer;
    if (layout::CountsApart(answer, m_context)) return false;
    const std::string_view ask(prompts::kAskToUser);
    for (std::size_t dollar = answer.find('$'); dollar != std::string::npos;) {
        if (answer.compare(dollar, ask.size(), ask) != 0) {
            // A "$" that an "ASKTOUSER" begun after it could follow in the text beyond the answer.
            const std::size_t rest = answer.size() - dollar;
            if (rest < ask.size() && answer.compare(dollar, rest, ask.substr(0, rest)) == 0) return false;
            dollar = answer.find('$', dollar + 1);
            continue;
        }
        const std::size_t close = answer.find('$', dollar + 1);
        if (close == std::string::npos) return false;
        if (dollar > 0 && BeginsAPrompt(answer[dollar - 1])) return false;
        if (answer.compare(close, ask.size(), ask) == 0) return false;
        token.prompts.push_back(
            Segment{dollar, close + 1, TokenOf(std::string_view(answer).substr(dollar, close + 1 - dollar))});
        dollar = answer.find('$', close + 1);
    }
    return true;
}

// The rules put the answer in place of every occurrence at once: the text
// grows by that much, and the prompts in the answer gain as many occurrences
// as it has copies.
void CPromptScan::CountAnswer(const Token& token) {
    const std::size_t count = token.count;
    const std::size_t tokenLength = token.text.size();
    const std::size_t answerLength = token.answer.size();
    if (answerLength > tokenLength) {
        const std::size_t limit = m_context.sizeLimit;
        const std::size_t room = limit - std::min(m_size, limit);
        if (count != 0 && answerLength - tokenLength > room / count) throw CExpansionTooLarge(limit);
        m_size += count * (answerLength - tokenLength);
    } else {
        m_size -= count * (tokenLength - answerLength);
    }
    for (const Segment& prompt : token.prompts) {
        Token& inner = m_tokens[static_cast<std::size_t>(prompt.token)];
        if (!inner.asked) inner.count += count;
    }
}

// The token's answer where the scan meets it, and the prompts in it as the
// scan meets them, without a stack of calls as deep as the answers nest.
bool CPromptScan::WriteAnswer(std::ptrdiff_t first, std::string& out) {
    struct Frame {
        std::ptrdiff_t token;
        std::size_t prompt;  // the next of its answer's prompts
        std::size_t done;    // the bytes of its answer written
    };
    std::vector<Frame> frames;
    const auto enter = [&](std::ptrdiff_t id) {
        Token& token = m_tokens[static_cast<std::size_t>(id)];
        if (!token.asked) {
            Ask(id);
            token.read = true;
            token.plain = ReadAnswer(token);
            if (!token.plain) return false;
            CountAnswer(token);
        }
        // An answer could complete a "$ASKTOUSER" begun before it.
        if (!out.empty() && BeginsAPrompt(out.back())) return false;
        frames.push_back(Frame{id, 0, 0});
        return true;
    };
    if (!enter(first)) return false;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const Token& holder = m_tokens[static_cast<std::size_t>(frame.token)];
        if (frame.prompt == holder.prompts.size()) {
            out.append(holder.answer, frame.done, std::string::npos);
            CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
            frames.pop_back();
            continue;
        }
        const Segment& prompt = holder.prompts[frame.prompt++];
        out.append(holder.answer, frame.done, prompt.begin - frame.done);
        frame.done = prompt.end;
        const Token& inner = m_tokens[static_cast<std::size_t>(prompt.token)];
        // A prompt answered before the answer that holds it stays as it is written.
        if (inner.asked && inner.order <= holder.order) {
            out += inner.text;
            CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
            continue;
        }
        if (!enter(prompt.token)) return false;
    }
    return true;
}

// Whether the token's answer is text alone, without prompts: "$"s that no
// "ASKTOUSER" follows, and counting columns, ASCII.
bool CPromptScan::IsText(Token& token) {
    if (!token.read) {
        token.read = true;
        token.plain = ReadAnswer(token);
    }
    return token.plain && token.prompts.empty();
}

std::vector<std::pair<std::string, std::string>> CPromptScan::GetQuestions() const {
    std::vector<std::pair<std::string, std::string>> questions;
    questions.reserve(m_asked.size());
    for (const std::ptrdiff_t id : m_asked) {
        const Token& token = m_tokens[static_cast<std::size_t>(id)];
        questions.emplace_back(LabelOf(token.text), token.answer);
    }
    return questions;
}

// The line [lineBegin, lineEnd) with its tokens' answers laid in; at is its
// first "$ASKTOUSER". ended: the pass ends on this line.
// The line [lineBegin, lineEnd) with its tokens' answers laid in; at is its
// first "$ASKTOUSER". ended: the pass ends on this line. Its tokens are asked
// from left to right while their answers are text alone; where they all keep
// the line's length, or the line holds one token, they are laid in one go,
// else the line is laid in the rules' order (LayLocally).
bool CPromptScan::LayLine(std::size_t lineBegin, std::size_t lineEnd, std::size_t at, bool& ended,
                          std::string& out) {
    m_lineTokens.clear();
    m_lineAnswers.clear();
    bool inOneGo = true;
    bool fresh = true;  // every token asked here, none laid in before
    for (; at != std::string::npos && at < lineEnd; at = m_text.find(prompts::kAskToUser, at)) {
        std::size_t close = 0;
        const Found found = TokenAt(at, close);
        if (found == Found::End) {
            ended = true;
            break;
        }
        if (found == Found::Unsure) return false;
        const std::ptrdiff_t id = TokenOf(std::string_view(m_text).substr(at, close - at + 1));
        Token& token = m_tokens[static_cast<std::size_t>(id)];
        if (token.asked) {
            fresh = false;
        } else {
            Ask(id);
        }
        if (!IsText(token)) {
            inOneGo = false;
            break;
        }
        m_lineTokens.emplace_back(at, close);
        m_lineAnswers.push_back(&token.answer);
        at = close + 1;
    }
    if (inOneGo && LayInOneGo(lineBegin, lineEnd, fresh, out)) return true;
    ended = false;
    return LayLocally(lineBegin, lineEnd, ended, out);
}

bool CPromptScan::LayInOneGo(std::size_t lineBegin, std::size_t lineEnd, bool fresh, std::string& out) {
    const std::size_t length = lineEnd - lineBegin;
    if (m_lineTokens.size() == 1) {
        // Continuation lines keep the first three and the last five bytes.
        if (HasDollar(m_text, lineBegin, lineBegin + std::min<std::size_t>(length, layout::kKeptPrefix)) ||
            HasDollar(m_text, lineEnd - std::min<std::size_t>(length, layout::kRightMargin), lineEnd) ||
            m_lineAnswers.front()->find('$') != std::string::npos)
            return false;
        const auto& token = m_lineTokens.front();
        layout::AppendLaidIntoLine(out, m_text, lineBegin, lineEnd, token.first, token.second + 1,
                                   *m_lineAnswers.front(), m_line, m_context);
        return true;
    }

    // Each answer fits where its token first stands and holds no line feed
    // (one would make the tokens after it the start of a line of their own,
    // with columns and a length of its own). Where the line's tokens are
    // distinct and asked here, in the order they stand, each is laid while
    // everything behind it is as written, and what goes in before it moves its
    // column as much as the line's end: its wrap width is the one written.
    // Otherwise every answer keeps the line's length, so that the order they
    // go in does not matter. The last token alone may wrap: nothing is laid
    // after it, and its continuation lines go below the line as it then is.
    std::unordered_map<std::string_view, std::size_t> firstColumn;
    bool distinct = true;
    for (const auto& token : m_lineTokens) {
        const auto first =
            firstColumn.emplace(std::string_view(m_text).substr(token.first, token.second + 1 - token.first),
                                token.first - lineBegin);
        distinct = distinct && first.second;
    }
    const bool inTheirOrder = fresh && distinct;
    const std::size_t count = m_lineTokens.size();
    bool lastWraps = false;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& answer = *m_lineAnswers[k];
        if (answer.find('\n') != std::string::npos) return false;
        const std::size_t tokenLength = m_lineTokens[k].second + 1 - m_lineTokens[k].first;
        const std::size_t column =
            firstColumn.at(std::string_view(m_text).substr(m_lineTokens[k].first, tokenLength));
        const std::ptrdiff_t width =
            static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(column) - layout::kRightMargin;
        if (width > 0 && width <= static_cast<std::ptrdiff_t>(answer.size())) {
            if (k + 1 != count || !distinct || answer.find('$') != std::string::npos) return false;
            lastWraps = true;
            continue;
        }
        if (answer.size() > tokenLength && !inTheirOrder) {
            const std::size_t needed = answer.size() - tokenLength;
            if (layout::SpacesAt(m_text, m_lineTokens[k].second + 1, lineEnd, needed) != needed) return false;
        }
    }
    std::string& line = lastWraps ? m_wrappingLine : out;
    if (lastWraps) line.clear();
    std::size_t done = lineBegin;
    for (std::size_t k = 0; k + (lastWraps ? 1 : 0) < count; ++k) {
        line.append(m_text, done, m_lineTokens[k].first - done);
        done = layout::AppendPadded(line, m_text, m_lineTokens[k].first, m_lineTokens[k].second + 1,
                                    *m_lineAnswers[k], lineEnd);
    }
    if (!lastWraps) {
        out.append(m_text, done, lineEnd - done);
        CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
        return true;
    }
    const auto& last = m_lineTokens.back();
    const std::size_t begin = line.size() + (last.first - done);
    line.append(m_text, done, lineEnd - done);
    const std::size_t laid = line.size();
    if (HasDollar(line, 0, std::min<std::size_t>(laid, layout::kKeptPrefix)) ||
        HasDollar(line, laid - std::min<std::size_t>(laid, layout::kRightMargin), laid))
        return false;
    layout::AppendLaidIntoLine(out, line, 0, laid, begin, begin + (last.second + 1 - last.first),
                               *m_lineAnswers.back(), m_line, m_context);
    return true;
}

// The line as the rules lay it, on its own: the rules lay every answer into
// every line that holds its token when it is asked, and the lines below the
// scan are untouched by it otherwise, so the line gets the answers asked
// before that it holds, in the order asked, then the scan goes along it. The
// lines each answer gives are laid as one group (layout::LayIntoLineGroup).
// False where the line could depend on the text around it, and where laying
// it again for each answer would cost far more than the line itself.
bool CPromptScan::LayLocally(std::size_t lineBegin, std::size_t lineEnd, bool& ended, std::string& out) {
    std::vector<std::string> group(1, m_text.substr(lineBegin, lineEnd - lineBegin));
    std::size_t laid = 0;  // the bytes laid so far
    std::size_t time = 0;  // the newest answer laid in
    for (;;) {
        const Token* next = nullptr;
        for (const std::string& line : group) {
            for (std::size_t at = line.find(prompts::kAskToUser); at != std::string::npos;
                 at = line.find(prompts::kAskToUser, at + 1)) {
                const std::size_t close = line.find('$', at + 1);
                if (close == std::string::npos) break;
                const auto found = m_ids.find(std::string_view(line).substr(at, close + 1 - at));
                if (found == m_ids.end()) continue;
                const Token& token = m_tokens[static_cast<std::size_t>(found->second)];
                if (token.asked && token.order > time && (next == nullptr || token.order < next->order))
                    next = &token;
            }
        }
        if (next == nullptr) break;
        if (!LayIntoGroup(*next, group, laid)) return false;
        time = next->order;
    }
    for (std::size_t line = 0, column = 0; line < group.size();) {
        const std::string& text = group[line];
        const std::size_t at = text.find(prompts::kAskToUser, column);
        if (at == std::string::npos) {
            ++line;
            column = 0;
            continue;
        }
        const std::size_t close = text.find('$', at + 1);
        if (close == std::string::npos) {
            // The rules close it with the next "$" of the text: a prompt text
            // with a line feed, which is not asked; the search goes on at that
            // "$". Without one the pass ends.
            std::size_t below = line + 1;
            while (below < group.size() && group[below].find('$') == std::string::npos) ++below;
            if (below < group.size()) {
                column = group[below].find('$');
                line = below;
                continue;
            }
            if (m_text.find('$', lineEnd) != std::string::npos) return false;
            ended = true;
            break;
        }
        if (at > 0 && BeginsAPrompt(text[at - 1])) return false;
        if (text.compare(close, prompts::kAskToUserLength, prompts::kAskToUser) == 0) return false;
        const std::ptrdiff_t id = TokenOf(std::string_view(text).substr(at, close + 1 - at), true);
        Token& token = m_tokens[static_cast<std::size_t>(id)];
        // One asked before stays: the rules laid its answer where it stood then.
        if (token.asked) {
            column = close + 1;
            continue;
        }
        Ask(id);
        if (!LayIntoGroup(token, group, laid)) return false;
        time = token.order;
        column = at;
    }
    for (const std::string& line : group) {
        out += line;
        CExpansionTooLarge::Check(out.size(), m_context.sizeLimit);
    }
    return true;
}

bool CPromptScan::LayIntoGroup(const Token& token, std::vector<std::string>& group, std::size_t& laid) {
    // A line feed would make lines of their own, with other columns and lengths.
    if (token.answer.find('\n') != std::string::npos) return false;
    std::size_t size = 0;
    for (const std::string& line : group) size += line.size();
    laid += size;
    if (laid > kLaidAgainFactor * size + kLaidAgainAllowance) return false;
    return layout::LayIntoLineGroup(std::string(token.text), token.answer, group, m_context);
}
