#pragma once
// The prompt pass in one scan of the text, left to right: each distinct
// "$ASKTOUSER...$" token is asked where the scan first meets it, and each
// occurrence gets its token's answer where the scan meets it; laid into its
// line in prompt mode 1. Time and memory grow with the text: a line of ten
// thousand prompts costs one pass over it, and so does a prompt whose text
// holds a line break (plain mode).
//
// The rules put each answer into the whole text at once, before the next
// question. Meeting the occurrences later gives the same bytes as long as
// nothing put in can change what the rules would find or lay elsewhere:
// - no answer holds a "$" (it could hold a token, or form one);
// - counting display columns, text and answers are ASCII;
// - no token begins right after a "$" or a letter of "$ASKTOUSE" (an answer
//   could complete one begun before it), nor on the closing "$" of another;
// - laid into lines: no prompt text holds a line break, and a line holds
//   either one token, whose continuation lines keep no "$", or only tokens
//   whose answers fit, keep the line's length and hold no line feed.
// Where one of these fails, Expand says so and stops; the caller then runs
// the prompt pass in the rules' order (CPromptPass), answering its first
// questions with the answers given here (GetQuestions), which are the same
// questions in the same order.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "macros/LineLayout.h"
#include "macros/PromptMode.h"

class CPromptScan {
public:
    // Takes the label, returns the answer.
    using AskFunction = std::function<std::string(const std::string& label)>;

    // The text, ask and context must outlive the scan.
    CPromptScan(const std::string& text, PromptMode mode, const AskFunction& ask,
                const layout::Context& context);

    // The expanded text into result; false when the text needs the rules' order.
    bool Expand(std::string& result);

    // The labels asked and their answers, in order.
    std::vector<std::pair<std::string, std::string>> GetQuestions() const;

private:
    enum class Found { Token, End, Unsure };
    Found TokenAt(std::size_t at, std::size_t& close) const;
    const std::string* AnswerTo(std::size_t at, std::size_t close);
    bool LayLine(std::size_t lineBegin, std::size_t lineEnd, std::size_t at, bool& ended, std::string& out);

    const std::string& m_text;
    PromptMode m_mode;
    const AskFunction& m_ask;
    const layout::Context& m_context;
    std::unordered_map<std::string_view, std::string> m_answers;    // by token, a view into the text
    std::vector<std::string_view> m_asked;                          // the tokens, in the order asked
    std::vector<std::pair<std::size_t, std::size_t>> m_lineTokens;  // [at, close] on the line being laid
    std::vector<const std::string*> m_lineAnswers;
    std::string m_line;
};
