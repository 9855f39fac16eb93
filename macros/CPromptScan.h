#pragma once
// The prompt pass in one scan of the text, left to right: each distinct
// "$ASKTOUSER...$" token is asked where the scan first meets it, and each
// occurrence gets its token's answer where the scan meets it; laid into its
// line in prompt mode 1. Time and memory grow with the text: a line of ten
// thousand prompts costs one pass over it, and so does a prompt whose text
// holds a line break (plain mode).
//
// Plainly (prompt mode 0) an answer may hold prompts. The rules ask them next,
// from the answer's start, and put their answers into every copy of it; a
// prompt answered before the answer that holds it stays as it is written (the
// rules find it answered). So the scan writes an answer where it meets its
// token and meets the prompts in it there: one answered after the answer that
// holds it gets its own answer, one answered before stays. Each answer is kept
// once, so that memory grows with what is given and written however often
// answers copy each other, and the size that the rules' text has after each
// answer is counted when it is asked: answers that double each other meet the
// size limit at once, where the rules would.
//
// The rules put each answer into the whole text at once, before the next
// question. Meeting the occurrences later gives the same bytes as long as
// nothing put in can change what the rules would find or lay elsewhere:
// - an answer holds a "$" only plainly, and there only in whole prompts or
//   where no "ASKTOUSER" follows it (an answer could otherwise form a token
//   with the text around it);
// - counting display columns, text and answers are ASCII;
// - no token begins right after a "$" or a letter of "$ASKTOUSE" (an answer
//   could complete one begun before it), nor on the closing "$" of another;
// - laid into lines: no prompt text of the template holds a line break, and
//   each line is laid in one go (one token whose continuation lines keep no
//   "$", or tokens whose answers are text, fit and hold no line feed and keep
//   the line's length or are asked there in the order they stand, the last
//   one alone wrapping), or else on its own in the rules' order where nothing
//   around it can change it (LayLocally).
// Where one of these fails, Expand says so and stops; the caller then runs
// the prompt pass in the rules' order (CPiecePromptPass), answering its first
// questions with the answers given here (GetQuestions), which are the same
// questions in the same order.
#include <cstddef>
#include <deque>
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
    // A prompt in an answer: [begin, end) of the answer, and its token.
    struct Segment {
        std::size_t begin;
        std::size_t end;
        std::ptrdiff_t token;
    };
    struct Token {
        std::string_view text;  // into the template, an answer or m_copies
        std::string answer;
        std::vector<Segment> prompts;  // of the answer, in order
        std::size_t order = 0;         // when it was asked, from 1
        std::size_t count = 0;         // its occurrences in the rules' text until it is asked
        bool asked = false;
        bool read = false;
        bool plain = false;  // the answer is no more than text and whole prompts
    };

    bool ExpandPlain(std::string& out);
    bool LayIntoLines(std::string& out);
    Found TokenAt(std::size_t at, std::size_t& close) const;
    // The token of that text, made the first time (copying the text where it may change).
    std::ptrdiff_t TokenOf(std::string_view text, bool copy = false);
    void Ask(std::ptrdiff_t token);
    bool ReadAnswer(Token& token);
    void CountAnswer(const Token& token);
    bool WriteAnswer(std::ptrdiff_t token, std::string& out);
    bool IsText(Token& token);
    bool LayLine(std::size_t lineBegin, std::size_t lineEnd, std::size_t at, bool& ended, std::string& out);
    bool LayInOneGo(std::size_t lineBegin, std::size_t lineEnd, bool fresh, std::string& out);
    bool LayLocally(std::size_t lineBegin, std::size_t lineEnd, bool& ended, std::string& out);
    bool LayIntoGroup(const Token& token, std::vector<std::string>& group, std::size_t& laid);

    const std::string& m_text;
    PromptMode m_mode;
    const AskFunction& m_ask;
    const layout::Context& m_context;
    std::deque<Token> m_tokens;  // never moved: views into answers stay
    std::deque<std::string> m_copies;
    std::unordered_map<std::string_view, std::ptrdiff_t> m_ids;     // by token text
    std::vector<std::ptrdiff_t> m_asked;                            // in the order asked
    std::size_t m_size = 0;                                         // of the rules' text so far
    std::vector<std::pair<std::size_t, std::size_t>> m_lineTokens;  // [at, close] on the line being laid
    std::vector<const std::string*> m_lineAnswers;
    std::string m_line;
    std::string m_wrappingLine;  // a line laid in one go whose last token wraps
};
