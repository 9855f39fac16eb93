#pragma once
// Searches a text for a comment made from a template, line by line from the
// template's first: each line is matched with the values found above it, a
// line that asks a prompt may be missing where the template gained it, and a
// blank line at the template's start may be missing; the argument tag's line
// becomes the argument lines of each list of arguments that the text may
// name. Once every line is matched, the whole template, as far as the comment
// has its lines, is expanded again with the values found and must give the
// text byte for byte.
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comments/CLineMatcher.h"
#include "comments/RecognisedComment.h"
#include "comments/TemplatePlaces.h"
#include "macros/ArgumentList.h"

namespace recognition {

class CCheckEngine;
class CProbes;

// Where a reading may end: the longest one, or one that ends at a place of the text.
struct ReadingEnd {
    bool longest = true;
    std::size_t at = 0;  // where not the longest
};

class CCommentSearch {
public:
    CCommentSearch(const std::string& templateText, const std::string& text,
                   const std::vector<std::string>& userNames, const std::map<std::string, std::string>& hints,
                   const std::vector<std::string>& arguments, CCheckEngine& engine, const CProbes& probes);

    // A reading of the template that starts at start in the text; of
    // readings of the same length, the first found, which has the fewest
    // lines the template gained.
    bool Read(std::size_t start, const ReadingEnd& end, RecognisedComment& comment);

private:
    enum class LineState { Matched, DroppedLeading, New };

    bool MayStartAt(std::size_t start) const;
    bool Passes(const CommentValues& given);
    void PreferTodaysTexts();
    bool Pass(bool gainedLines, const CommentValues& given);
    void Prepare();
    std::vector<Place> Places(const std::string& line) const;
    bool MatchFrom(std::size_t i, std::size_t pos, CommentValues& values);
    void IndexLiteralLines();
    const std::vector<std::size_t>& LiteralAt(const std::string& line);
    bool LiteralLinesAhead(std::size_t i, std::size_t pos) const;
    bool LongerPossible(std::size_t pos) const;
    void IndexOpenings();
    std::size_t NextTried(std::size_t i, std::size_t pos);
    std::string Signature(std::size_t i, const CommentValues& values) const;
    LineState SkipAs(std::size_t i, std::size_t pos) const;
    bool Finish(std::size_t pos, const CommentValues& values);
    bool Takes(std::size_t pos, const RecognisedComment& comment) const;
    bool ExpandsToText(const std::string& matched, std::size_t pos, const CommentValues& values,
                       RecognisedComment& comment);
    bool MatchArguments(std::size_t i, std::size_t pos, CommentValues& values);
    bool MatchWithArguments(const std::string& templateText, const std::vector<std::string>& arguments,
                            std::size_t i, std::size_t pos, CommentValues& values);
    std::vector<std::vector<std::string>> ProposeArguments(const std::string& tagLine, std::size_t pos) const;
    void TodaysArgumentsFirst(std::vector<std::vector<std::string>>& lists) const;
    std::vector<std::string> ArgumentsBelow(std::size_t at, std::size_t target,
                                            std::size_t& beforeBlank) const;

    const std::vector<std::string> m_template;
    const std::string& m_text;
    const std::vector<std::string>& m_userNames;
    SearchContext m_context;
    CLineMatcher m_matcher;
    std::vector<std::string> m_lines;
    std::vector<LineState> m_states;
    // Runs of lines taken for new at once, below the line being matched: the
    // lines of each run cannot begin at the place where the run was taken.
    std::vector<std::pair<std::size_t, std::size_t>> m_newRuns;
    // Lines that, failing where they stand, would be taken for new: from each
    // line, the first that is not; and such lines by the text in front of
    // their first macro (by its length), which must begin the text's line.
    std::vector<std::size_t> m_nextFixed;
    std::map<std::size_t, std::map<std::string, std::vector<std::size_t>>> m_openings;
    std::map<std::size_t, std::vector<std::size_t>> m_openingsAt;  // by place of the text
    std::vector<bool> m_isLiteral;
    std::vector<std::vector<std::size_t>> m_literalAt;  // where in the text each line without macros stands
    std::map<std::string, std::vector<std::size_t>> m_literalCache;  // the same, by line
    // From each line on: the latest place of the text from which its lines
    // without macros still stand in their order, and whether there is one.
    std::vector<std::size_t> m_literalLatest;
    std::vector<bool> m_literalFit;
    // For each line, the places that both a line above it and it or a line
    // below it have: the only values found above that the lines from it on
    // can see (the values of the others stay as they are through a pass).
    std::vector<std::vector<std::pair<PlaceKind, std::string>>> m_keysAcross;
    std::set<std::tuple<std::size_t, std::size_t, std::string>> m_failed;
    // While the argument lines are matched: the template laid with them,
    // the arguments they stand for and their prompts.
    std::unique_ptr<arglist::ArgumentLines> m_laid;
    std::vector<std::string> m_arguments;
    std::set<std::string> m_argumentPrompts;
    int m_variant = 0;
    // Lines that ask a prompt may be missing from the comment (the template gained them).
    bool m_gainedLines = false;
    std::size_t m_start = 0;
    ReadingEnd m_end;
    Stripped m_stripped = Stripped::None;
    RecognisedComment* m_comment = nullptr;
    bool m_found = false;
};

}  // namespace recognition
