#pragma once
// The prompt pass in the rules' order for a text with stand-in prompts laid
// into lines (every other text takes CPiecePromptPass.h, which grows with its
// input however long its lines are): asks every "$ASKTOUSER...$" prompt of a
// text in text order, each distinct token once, and puts the answer in place
// of every occurrence of its token, laid into its lines.
//
// It works on the text cut into its lines, so that an answer costs the lines
// that hold its token instead of the whole text: the pass grows with the
// template, not with the template times its distinct prompts. For every token
// not yet answered it keeps the lines that hold it: an occurrence of a token
// starts at a "$ASKTOUSER" whose next "$" closes exactly that token (a prompt
// text holds no "$"), so reading every "$ASKTOUSER" of a line finds all its
// tokens.
// Replacing a token line by line gives the same bytes as over the whole text as
// long as no occurrence of it crosses a line end, and the scan gives the same
// questions as long as the token's first occurrence is where the scan stands.
// Where either is not so, the rest is left to the whole-text loop beside it
// (CPromptPass.cpp), from the prompt at which it shows, with the tokens
// answered so far: a token that also stands behind the scan (it can start on
// the closing "$" of an answered token, which the scan steps over, or be
// formed by an answer and the text just before it). A prompt whose closing
// "$" lies on a later line is not asked, only passed.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "macros/CStandInPrompts.h"
#include "macros/LineLayout.h"

class CPromptPass {
public:
    // Takes the label, returns the answer.
    using AskFunction = std::function<std::string(const std::string& label)>;

    // The text, ask, context and stand-ins must outlive the pass.
    CPromptPass(const std::string& text, const AskFunction& ask, const layout::Context& context,
                const CStandInPrompts& standIns = CStandInPrompts::None());

    // The expanded text goes into result, whose buffer is used again.
    void Expand(std::string& result);

private:
    // Line texts are views into the template or into the line's own text in
    // m_store (one copy of each line, written over when its answer goes in;
    // the deque never moves its strings). The template's lines without a
    // "$ASKTOUSER" are kept together, as inert runs of lines: no answer
    // changes them and no scan needs to read them.
    struct Line {
        std::string_view text;  // with its line feed; the last line without
        std::ptrdiff_t store;   // its text's slot in m_store, -1 while it is the template's
        std::ptrdiff_t next;
        unsigned version;  // changes with the text, so that old holders are known
        bool passed;       // the scan has gone beyond it
        bool inert;
    };
    struct Holder {
        std::ptrdiff_t line;
        unsigned version;
        std::ptrdiff_t next;  // the token's next holder, -1 at the end
    };
    struct Position {
        std::ptrdiff_t line;
        std::size_t offset;
    };

    bool NextPrompt(Position& at);
    bool NextDollarBelow(Position& at) const;
    void PassTo(Position& at, const Position& to);
    bool CollectHolders(std::string_view token, const Position& at,
                        std::vector<std::ptrdiff_t>& holders) const;
    void Replace(const std::vector<std::ptrdiff_t>& holders, const std::string& token,
                 const std::string& answer);
    void SetText(std::ptrdiff_t index, std::string text);
    std::ptrdiff_t AddLine(std::string_view text, std::ptrdiff_t store, std::ptrdiff_t next, bool inert);
    void Index(std::ptrdiff_t index);
    void JoinAll(std::string& text) const;
    std::string ContinueInText(const Position& at);

    const std::string& m_template;
    const AskFunction& m_ask;
    const layout::Context& m_context;
    const CStandInPrompts& m_standIns;
    std::deque<std::string> m_store;
    std::vector<Line> m_lines;  // linked in text order from index 0
    std::vector<Holder> m_holders;
    // The newest holder of each token not yet answered; a line read again
    // after its answer went in takes up its own holder, so that a line of
    // many tokens keeps one holder for each.
    std::unordered_map<std::string, std::ptrdiff_t> m_firstHolder;
    std::unordered_set<std::string> m_answered;
};
