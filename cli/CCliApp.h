#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cli/CDocumentLines.h"
#include "macros/LineLayout.h"

struct CliOptions;
class CAnswerBook;
class CCliError;
class CCliPrompt;
class CCommentFinder;
class CCommentRecogniser;
class CInPlaceDocument;
class CMacroExpander;
class CTextSources;

// The program: reads the command line, runs the command through the add-in's
// template store and expansion engine, and writes the result.
class CCliApp {
public:
    CCliApp();
    ~CCliApp();

    // args without the program name; returns the exit status. Errors go to
    // standard error as "tavelin: message".
    int Run(const std::vector<std::string>& args);

private:
    // What a comment or template command works on.
    struct Selection {
        std::string text;
        // With --lines, --at or --declaration: the document, and the stretch
        // of it that is the selection, lines first to last (with --at the
        // empty one at the start of line first, last being first - 1).
        std::unique_ptr<CDocumentLines> document;
        int first = 0;
        int last = 0;
    };

    // Returns the exit status.
    int Execute(const CliOptions& options);

    // A mistake that need not stop the run (an answer that no prompt used, a
    // template that is not there) goes to standard error as a warning at once.
    // Under --strict it is an error instead, and the run (or the document at
    // hand) ends at the next StopIfWarned with nothing written.
    void Warn(const std::string& message);
    void StopIfWarned() const;
    // The replies left over, as warnings.
    void WarnOfUnusedReplies(const CCliPrompt& prompt);
    // What a rehearsal of the command met: the documents it could look at,
    // and the failures of the others, each naming its document.
    struct Rehearsal {
        std::size_t lookedAt = 0;
        std::vector<std::string> failures;
    };
    // Before anyone is asked and anything written: the command rehearsed with
    // an asker that asks nobody, over every document, so that the prompts it
    // would ask are known. An answer given that none of them takes is an
    // error (a warning with --lenient) that names them, told after the
    // documents that could not be looked at; the prompts that would go
    // without an answer under --no-input are told once, an error under
    // --strict. Where no document could be looked at, the run tells why
    // alone. True when what the rehearsal made is the run's own result:
    // nobody would be asked, and nothing warned of.
    bool CheckAnswers(const CliOptions& options, CAnswerBook& answers, CCliPrompt& prompt,
                      const std::function<void(CCliPrompt&, Rehearsal&)>& rehearse);

    // The steps of a comment or template command, in the order they run; each
    // throws CCliError, and nothing is written before the last.
    // The command's template, moved out of a store that goes with this step;
    // false, after a warning, when the templates file has none to give (no
    // file, a section missing or not closed).
    bool TakeTemplate(const CliOptions& options, const CTextSources& sources, std::string& text);
    static Selection ReadSelection(const CliOptions& options);
    // The lines of --lines, --at or --declaration in the document's text,
    // checked against its length.
    static Selection SelectLines(const CliOptions& options, const std::string& path,
                                 std::string documentText);
    // The text the command adds, with its prompts answered; documentPath
    // gives $FILENAME$ and $FILENAMEWPATH$.
    static layout::Measure MeasureFor(const CMacroExpander& expander, const CAnswerBook& answers,
                                      std::initializer_list<const std::string*> texts);
    std::string Expand(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                       CAnswerBook& answers, std::string templateText, const std::string& selection,
                       const std::string& documentPath);
    // Standard output gets the added text, with the line ends it is to have,
    // and after a comment the selection.
    static void WriteOutput(const CliOptions& options, const Selection& selection, const std::string& added);

    // --editor, once every prompt has its answer: where the added text goes
    // in the document and the text, with the line ends it is to have.
    static void WriteForEditor(const CliOptions& options, const Selection& selection,
                               const std::string& added);
    // update, and file where a file comment made from the template stands: the
    // comment found in the selection (or right above it, or at the line of
    // --at) and what it is written as now.
    struct Rewrite {
        bool found = false;
        std::size_t begin = 0;  // the comment's bytes in the document's text, else in the selection's
        std::size_t end = 0;
        bool inSelection = true;  // it lies in the selection, not right above it or at --at
        std::string written;
        std::string what;  // "file comment", "template 'TODO'", ...
        std::vector<std::string> dropped;
    };
    // update: the steps of a comment command, with the comment found and written again.
    int Update(const CliOptions& options, const CTextSources& sources);
    // The finder for update (or file): the templates the comment may have
    // been made from (for file, fileComment alone).
    std::unique_ptr<CCommentFinder> MakeFinder(const CliOptions& options, const CTextSources& sources,
                                               const std::string& fileComment, CMacroExpander& expander);
    Rewrite RewriteComment(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                           CAnswerBook& answers, const CCommentFinder& finder, const Selection& selection,
                           const std::string& documentPath);
    // The last steps without --in-place: an editor's next prompt, or the
    // output (for an editor, the comment's lines and what they become), and
    // what became of the comment.
    int FinishRewrite(const CliOptions& options, const Rewrite& rewrite, const Selection& selection,
                      const CCliPrompt& prompt);
    // Standard output gets the selection with the comment written again.
    static void WriteRewrite(const Rewrite& rewrite, const Selection& selection);
    // Tells on standard error what became of the comment; the document named when in place.
    static void TellRewrite(const Rewrite& rewrite, const Selection& selection,
                            const std::string& documentPath, const std::string& before);
    // What TellRewrite tells, without the "tavelin: ".
    static std::string RewriteReport(const Rewrite& rewrite, const Selection& selection,
                                     const std::string& documentPath, const std::string& before);
    // The failure of an update that found nothing to update.
    CCliError NothingToUpdate(const CliOptions& options, const Selection& selection,
                              const std::string& documentPath) const;
    // Where update looked, for its message when it found nothing.
    static std::string WhereLookedFor(const CliOptions& options, const Selection& selection,
                                      const std::string& documentPath);

    // --in-place: each document in turn, in batches that share the waits for
    // the disk; returns the exit status, 1 when any document failed.
    int EditInPlace(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                    CAnswerBook& answers, std::string templateText, const CCommentFinder* finder);
    // Where the new text of a whole document goes: the file of --in-place, or standard output.
    using Sink = std::function<void(const char* bytes, std::size_t size)>;
    // The new text of one document, in pieces: the lines before, the added
    // text with its line ends, the selection after a comment, the lines after.
    static void WriteDocument(const CliOptions& options, const Selection& selection, const std::string& added,
                              const Sink& write);
    // The document with the comment written again in its place.
    static void WriteRewrittenDocument(const Rewrite& rewrite, const Selection& selection, const Sink& write);

    std::string m_templatesPath;                       // for messages
    std::unique_ptr<CCommentRecogniser> m_recogniser;  // for the finder of update and file
    bool m_strict = false;
    bool m_warned = false;           // since the last StopIfWarned that could stop
    bool m_rehearsing = false;       // within CheckAnswers' rehearsal: nothing is told, nothing stops
    bool m_rehearsalWarned = false;  // a warning held back in the rehearsal
    std::string m_warningsAbout;     // with many documents, the one the warnings name
};
