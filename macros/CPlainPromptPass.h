#pragma once
// The prompt pass of prompt mode 0 in the rules' order, for every text: the
// first "$ASKTOUSER", its token up to the next "$", one question per distinct
// token, the answer in place of every occurrence of the token over the whole
// text, the search again from the token's first occurrence.
//
// The text is kept cut before every "$", so that a token is always one piece
// and the "$" that opens the next: a "$ASKTOUSER" can only start a piece, and
// its token ends at the next piece's "$". Each piece is a chain of views into
// the template and the answers, so that putting an answer in costs the answer,
// not the text around it; the pieces that start with "$ASKTOUSER" are indexed
// by their text, so that an answer finds its token's occurrences without a
// search. The pass grows with its input and output, however the answers hold
// "$", prompts or line feeds, and wherever a token stands.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "macros/CStandInPrompts.h"
#include "macros/LineLayout.h"

class CPlainPromptPass {
public:
    // Takes the label, returns the answer.
    using AskFunction = std::function<std::string(const std::string& label)>;

    // The text, ask, context and stand-ins must outlive the pass.
    CPlainPromptPass(const std::string& text, const AskFunction& ask, const layout::Context& context,
                     const CStandInPrompts& standIns = CStandInPrompts::None());

    // The expanded text goes into result.
    void Expand(std::string& result);

private:
    struct View {
        std::string_view text;
        std::ptrdiff_t next;
    };
    // A piece of the text: the head before the first "$", else a "$" and what
    // follows it up to the next "$".
    struct Piece {
        std::ptrdiff_t firstView;
        std::ptrdiff_t lastView;
        std::size_t length;
        std::ptrdiff_t previous;
        std::ptrdiff_t next;
        unsigned version;    // changes with the text, so that old index entries are known
        std::size_t passed;  // when the scan went beyond it, 0 while it has not
        bool live;
        bool prompt;  // starts with "$ASKTOUSER"
    };
    struct IndexEntry {
        std::ptrdiff_t piece;
        unsigned version;
    };
    struct Position {
        std::ptrdiff_t piece;
        std::size_t offset;
    };

    std::ptrdiff_t NextPrompt(Position& at);
    void Pass(std::ptrdiff_t piece);
    std::vector<std::ptrdiff_t> Occurrences(const std::string& key) const;
    Position Replace(const std::vector<std::ptrdiff_t>& occurrences, std::ptrdiff_t first,
                     const std::vector<std::string_view>& parts);
    Position ReplaceOne(std::ptrdiff_t occurrence, const std::vector<std::string_view>& parts);
    Position Advance(Position at, std::size_t count);

    std::ptrdiff_t AddPiece(std::string_view text, std::ptrdiff_t previous, std::ptrdiff_t next);
    void Append(std::ptrdiff_t piece, std::string_view text);
    void AppendViews(std::ptrdiff_t piece, std::ptrdiff_t from);
    void DropFirstByte(std::ptrdiff_t piece);
    void Unlink(std::ptrdiff_t piece);
    void Changed(std::ptrdiff_t piece, std::size_t lengthBefore);
    std::string TextOf(std::ptrdiff_t piece) const;
    bool StartsAPrompt(std::ptrdiff_t piece) const;

    const std::string& m_template;
    const AskFunction& m_ask;
    const layout::Context& m_context;
    const CStandInPrompts& m_standIns;
    std::deque<std::string> m_answers;  // the texts put in, never moved
    std::vector<View> m_views;
    std::vector<Piece> m_pieces;  // linked in text order from index 0, the head
    std::unordered_map<std::string, std::vector<IndexEntry>> m_index;  // prompt pieces by text
    std::unordered_set<std::string> m_answered;                        // by the piece's text
    std::size_t m_length = 0;
    std::size_t m_passes = 0;
};
