#pragma once
// The prompt pass in the rules' order, for every text: the first
// "$ASKTOUSER", its token up to the next "$", one question per distinct
// token, the answer in place of every occurrence of the token over the whole
// text (plainly in prompt mode 0, laid into its lines in mode 1), the search
// again from the token's first occurrence.
//
// The text is kept cut before every "$", so that a token is always one piece
// and the "$" that opens the next: a "$ASKTOUSER" can only start a piece, and
// its token ends at the next piece's "$". Each piece is a chain of views into
// the template and the answers, so that putting an answer in costs the answer,
// not the text around it; the pieces that start with "$ASKTOUSER" are indexed
// by their text, so that an answer finds its token's occurrences without a
// search. The pieces stand in a tree that sums their lengths and line feeds
// (CPieceTree), so that an occurrence's column and its line's length, which
// decide whether an answer fits, cost O(log n) on however long a line.
//
// Laid into lines, an answer goes in as a splice at each occurrence on a line
// where it fits (spaces added after it, or those behind it taken); a line
// where it wraps is written out and laid by the line pass
// (layout::ReplaceInLines), which the wrap pays for with its continuation
// lines. Counting display columns, once the text or an
// answer holds a byte that is not ASCII every answer takes the line pass.
//
// A labelled prompt's label and answer are laid by its own layout
// (CLabelledPrompts.h) into every line that holds it.
//
// The pass grows with its input and output, however the answers hold "$",
// prompts or line feeds, and wherever a token stands.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "macros/CPieceTree.h"
#include "macros/CLabelledPrompts.h"
#include "macros/LineLayout.h"
#include "macros/PromptMode.h"

class CPiecePromptPass {
public:
    // Takes the label, returns the answer.
    using AskFunction = std::function<std::string(const std::string& label)>;

    // The text, ask, context and labelled prompts must outlive the pass.
    CPiecePromptPass(const std::string& text, PromptMode mode, const AskFunction& ask,
                     const layout::Context& context,
                     const CLabelledPrompts& labelled = CLabelledPrompts::None());

    // The expanded text goes into result.
    void Expand(std::string& result);

private:
    struct View {
        std::string_view text;
        std::ptrdiff_t next;
        std::ptrdiff_t previous;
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
        std::size_t lineFeeds;
        std::size_t firstLineFeed;  // offsets of its first and last line feed, when it has one
        std::size_t lastLineFeed;
    };
    // Views linked from first to last, with the line feeds they hold.
    struct Chain {
        std::ptrdiff_t firstView = -1;
        std::ptrdiff_t lastView = -1;
        std::size_t length = 0;
        std::size_t lineFeeds = 0;
        std::size_t firstLineFeed = 0;
        std::size_t lastLineFeed = 0;
    };
    struct IndexEntry {
        std::ptrdiff_t piece;
        unsigned version;
    };
    struct Position {
        std::ptrdiff_t piece;
        std::size_t offset;
    };
    // A line that holds occurrences of the token being answered: [begin, end).
    struct TokenLine {
        std::size_t begin;
        std::size_t end;
        std::size_t firstOccurrence;
    };

    std::ptrdiff_t NextPrompt(Position& at);
    void Pass(std::ptrdiff_t piece);
    std::vector<std::ptrdiff_t> Occurrences(const std::string& key) const;
    Position Replace(const std::vector<std::ptrdiff_t>& occurrences, std::ptrdiff_t first,
                     const std::vector<std::string_view>& parts);
    Position ReplaceOne(std::ptrdiff_t occurrence, const std::vector<std::string_view>& parts,
                        std::size_t closingTaken = 1);
    Position Advance(Position at, std::size_t count);

    // A line of the token's as the first run left it: its place counted
    // from the text's end, which changes above it do not move, and the group
    // of lines it became where it wraps (-1: the answer spliced in).
    struct LaidLine {
        std::size_t beginFromEnd;
        std::size_t endFromEnd;
        std::ptrdiff_t group;
    };
    struct LaidLines {
        std::vector<LaidLine> lines;  // in text order
        std::vector<std::vector<std::string>> groups;
    };

    Position LayIntoLines(const std::vector<std::ptrdiff_t>& occurrences, const std::string& token,
                          const std::string& answer);
    bool LayFirstRun(const std::vector<TokenLine>& lines, const std::vector<std::ptrdiff_t>& occurrences,
                     const std::string& token, const std::string& answer, LaidLines& laid);
    void GroupFormedAgain(const std::string& key, LaidLines& laid);
    void WriteGroups(const LaidLines& laid);
    Position LayLabelledIntoLines(const std::vector<TokenLine>& lines, const std::string& token,
                                  const std::string& answer);
    std::vector<TokenLine> LinesOf(const std::vector<std::ptrdiff_t>& occurrences) const;
    void Splice(std::ptrdiff_t occurrence, std::size_t tokenLength, const std::string& answer,
                const std::vector<std::string_view>& padded, const std::vector<std::string_view>& whole);
    std::size_t SpacesAfterDollar(std::ptrdiff_t piece, std::size_t most) const;
    std::ptrdiff_t ViewAt(std::ptrdiff_t piece, std::size_t offset, std::size_t& viewStart) const;
    std::string TextOfSpan(std::size_t begin, std::size_t end) const;
    void ReplaceSpan(std::size_t begin, std::size_t end, std::string text);
    Position Locate(std::size_t position) const;

    std::ptrdiff_t AddPiece(std::string_view text, std::ptrdiff_t previous, std::ptrdiff_t next);
    void Append(std::ptrdiff_t piece, std::string_view text);
    void DropFront(std::ptrdiff_t piece, std::size_t count);
    void AppendChain(std::ptrdiff_t piece, const Chain& chain);
    Chain ChainOf(std::ptrdiff_t piece) const;
    Chain TailOf(std::ptrdiff_t piece, std::size_t offset);
    void Reweigh(std::ptrdiff_t piece);
    void Unlink(std::ptrdiff_t piece);
    void Changed(std::ptrdiff_t piece, std::size_t lengthBefore);
    std::string TextOf(std::ptrdiff_t piece) const;
    bool StartsAPrompt(std::ptrdiff_t piece) const;

    const std::string& m_template;
    PromptMode m_mode;
    const AskFunction& m_ask;
    const layout::Context& m_context;
    const CLabelledPrompts& m_labelled;
    std::deque<std::string> m_answers;  // the texts put in, never moved
    std::vector<View> m_views;
    std::vector<Piece> m_pieces;  // linked in text order from index 0, the head
    CPieceTree m_tree;
    std::unordered_map<std::string, std::vector<IndexEntry>> m_index;  // prompt pieces by text
    std::unordered_set<std::string> m_answered;                        // by the piece's text
    std::size_t m_length = 0;
    std::size_t m_passes = 0;
    const std::string* m_laying = nullptr;      // the token being laid into lines, but its "$"
    std::vector<std::ptrdiff_t> m_formedAgain;  // pieces where splicing it in formed it again
    bool m_positioned = false;                  // the tree follows the pieces (laid into lines)
    bool m_countsApart = false;                 // counting columns, the text holds a byte that is not ASCII
};
