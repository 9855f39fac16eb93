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

class CCommentSearch {
public:
    CCommentSearch(const std::string& text, bool whole, const std::vector<std::string>& userNames,
                   const std::map<std::string, std::string>& hints, CCheckEngine& engine,
                   const CProbes& probes);

    bool Run(const std::string& templateText, RecognisedComment& comment);

private:
    enum class LineState { Matched, DroppedLeading, New };

    bool Pass(bool gainedLines);
    void Prepare();
    std::vector<Place> Places(const std::string& line) const;
    bool MatchFrom(std::size_t i, std::size_t pos, const CommentValues& values);
    void IndexLiteralLines();
    bool LiteralLinesAhead(std::size_t i, std::size_t pos) const;
    std::string Signature(std::size_t i, const CommentValues& values) const;
    LineState SkipAs(std::size_t i, std::size_t pos) const;
    bool Finish(std::size_t pos, const CommentValues& values);
    bool ExpandsToText(const std::string& matched, std::size_t pos, const CommentValues& values,
                       RecognisedComment& comment);
    bool MatchArguments(std::size_t i, std::size_t pos, const CommentValues& values);
    bool MatchWithArguments(const std::string& templateText, const std::vector<std::string>& arguments,
                            std::size_t i, std::size_t pos, const CommentValues& values);
    std::vector<std::vector<std::string>> ProposeArguments(const std::string& tagLine, std::size_t pos) const;

    const std::string& m_text;
    bool m_whole;
    const std::vector<std::string>& m_userNames;
    SearchContext m_context;
    CLineMatcher m_matcher;
    std::vector<std::string> m_lines;
    std::vector<LineState> m_states;
    std::vector<bool> m_isLiteral;
    std::vector<std::vector<std::size_t>> m_literalAt;  // where in the text each line without macros stands
    // The places of the lines from each line on.
    std::vector<std::set<std::pair<PlaceKind, std::string>>> m_keysFrom;
    std::set<std::tuple<std::size_t, std::size_t, std::string>> m_failed;
    // While the argument lines are matched: the template laid with them,
    // the arguments they stand for and their prompts.
    std::unique_ptr<arglist::ArgumentLines> m_laid;
    std::vector<std::string> m_arguments;
    std::set<std::string> m_argumentPrompts;
    int m_variant = 0;
    // Lines that ask a prompt may be missing from the comment (the template gained them).
    bool m_gainedLines = false;
    RecognisedComment* m_comment = nullptr;
};

}  // namespace recognition
