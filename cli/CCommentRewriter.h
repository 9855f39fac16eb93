#pragma once
// update, and file where a file comment made from the template stands: finds
// the comment in the selection (or right above it, or at the line of --at)
// and writes it again, asking only what is new.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/CCommentLocator.h"
#include "comments/CCommentFinder.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CommentTemplate.h"
#include "declarations/DeclarationSyntax.h"
#include "macros/LineLayout.h"

struct CliOptions;
class CAnswerBook;
class CCliPrompt;
class CDocumentName;
class CMacroExpander;
class CSelection;
class CWarnings;
class IClock;
struct FoundComment;

class CCommentRewriter {
public:
    // The comment found and what it is written as now.
    struct Rewrite {
        bool found = false;
        std::size_t begin = 0;  // the comment's bytes in the document's text, else in the selection's
        std::size_t end = 0;
        bool inSelection = true;  // it lies in the selection, not right above it or at --at
        std::string written;
        std::string what;  // "file comment", "template 'TODO'", ...
        std::vector<std::string> dropped;
    };

    // The templates the comment may have been made from, recognised with the
    // expander's user macros.
    CCommentRewriter(const CliOptions& options, const CMacroExpander& expander,
                     std::vector<CommentTemplate> templates);
    CCommentRewriter(const CCommentRewriter&) = delete;
    CCommentRewriter& operator=(const CCommentRewriter&) = delete;

    // The comment of the selection written again, its new prompts asked
    // through prompt; found is false where none stands. The clock may be null
    // (the machine's date).
    Rewrite Write(CWarnings& warnings, CMacroExpander& expander, CCliPrompt& prompt, CAnswerBook& answers,
                  const CSelection& selection, const CDocumentName& document, IClock* clock);

    // The templates, in the order they are tried.
    const std::vector<CommentTemplate>& Templates() const { return m_finder.Templates(); }

    // What became of the comment, without the "tavelin: ": the document and
    // the comment's lines named when a path is given.
    static std::string Report(const Rewrite& rewrite, const CSelection& selection, const std::string& path,
                              const std::string& before);
    // Report on standard error.
    static void Tell(const Rewrite& rewrite, const CSelection& selection, const std::string& path,
                     const std::string& before);

private:
    // The bytes [begin, end) of the text the comment is looked for in.
    struct Region {
        std::size_t begin;
        std::size_t end;
    };
    Region RegionOf(const CSelection& selection) const;
    layout::Measure MeasureOf(const CMacroExpander& expander, const CAnswerBook& answers,
                              const CSelection& selection, const Region& region,
                              const CDocumentName& document) const;
    void ReadForArguments(const CCommentLocator& locator, const CCommentLocator::Lines& lines,
                          const std::vector<std::string>& arguments, layout::Measure measure,
                          FoundComment& found);
    // What a function comment describes: the lines given, or what follows the comment.
    std::string DescribedBy(const Rewrite& rewrite, const CSelection& selection, const Region& region,
                            bool above, DeclarationSyntax syntax) const;
    // Fills in what the comment is written as and the arguments dropped;
    // returns those of them that had a description.
    std::vector<std::string> WriteAgain(CMacroExpander& expander, CCliPrompt& prompt, CAnswerBook& answers,
                                        const FoundComment& found, const std::string& declaration,
                                        const CDocumentName& document, IClock* clock, Rewrite& rewrite) const;
    // Where nobody watches (no terminal asked, or a batch), descriptions go
    // only when asked to: otherwise the update of that document is refused.
    void RefuseUnaskedDrops(const std::vector<std::string>& arguments, const std::string& what,
                            std::size_t line, const std::string& where) const;

    const CliOptions& m_options;
    CCommentRecogniser m_recogniser;
    CCommentFinder m_finder;
};
