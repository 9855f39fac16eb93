#pragma once
// The steps of the comment and template commands (file, function, changelog,
// template, update), in the order they run: the command's template, the
// stores, the answers given, the selection (or each document of --in-place),
// the expansion or the rewrite of a comment that stands, the output. Each
// step throws CCliError, and nothing is written before the last. A command
// of its own gives what differs: its template, the comments it writes again,
// how it expands.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/CAnswerBook.h"
#include "cli/CCommentRewriter.h"
#include "templates/CTemplateFile.h"
#include "macros/CMacroExpander.h"

struct CliOptions;
class CCliPrompt;
class CDocumentName;
class CFixedClock;
class CSelection;
class CTemplateFile;
class CTextSources;
class CWarnings;
struct SourceLanguage;

class CCommentCommand {
public:
    // None is owned.
    CCommentCommand(const CliOptions& options, const CTextSources& sources, CWarnings& warnings);
    virtual ~CCommentCommand();
    CCommentCommand(const CCommentCommand&) = delete;
    CCommentCommand& operator=(const CCommentCommand&) = delete;

    // Returns the exit status.
    int Run();

    // What the command makes of one document: a comment that stands written
    // again, else the text it adds.
    struct Change {
        CCommentRewriter::Rewrite rewrite;
        std::string added;
    };
    // path names the document ($FILENAME$, $FILENAMEWPATH$, the messages).
    Change ChangeOf(CCliPrompt& prompt, const CSelection& selection, const std::string& path,
                    const std::string& templateText);

protected:
    // The command's template, moved out of a store that goes with this step;
    // false, after a warning, when the templates file has none to give (no
    // file, a section missing or not closed).
    virtual bool TakeTemplate(std::string& text) = 0;
    // What finds and writes again the comments that stand where this one
    // would go; null for none (the default). It may take the template's text
    // for its own, so that a large one is held once; the command then
    // expands the text that WrittenTemplate gives.
    virtual std::unique_ptr<CCommentRewriter> MakeRewriter(std::string& templateText);
    // The template's text as TakeTemplate gave it: by default the one taken.
    virtual const std::string& WrittenTemplate(const std::string& taken) const;
    // Where no comment stands: the default adds one.
    virtual void NoCommentStands(const CSelection& selection, const std::string& path);
    // Before the prompts are gathered: the default does nothing.
    virtual void BeforeExpanding(const std::string& templateText, const std::string& selection);
    // The template expanded: by default prompt answers laid into their lines, as comments have them.
    virtual std::string ExpandText(const std::string& templateText, const std::string& selection);

    // The store, read, handing out the templates of the document's language
    // (of --in-place, the one at hand); warns when there is no templates file.
    bool LoadStore(CTemplateFile& store);
    // Throws for the first fault of a template the command uses.
    void RefuseFaults(const std::vector<CTemplateFile::Fault>& faults) const;
    // A section's template as TakeTemplate gives it: false, after a warning,
    // when the section is missing, empty or not closed.
    bool TakeSection(std::string body, const char* section, const char* endMarker, bool fileFound,
                     std::string& text);

    const CliOptions& m_options;
    const CTextSources& m_sources;
    CWarnings& m_warnings;
    CMacroExpander m_expander;
    CAnswerBook m_answers;

private:
    // The template and rewriter of the documents of --in-place whose language
    // takes other templates than the run's first document: made at the first
    // such document. Null for a document that takes the run's own.
    struct LanguageRun {
        std::string templateText;
        std::unique_ptr<CCommentRewriter> rewriter;
    };
    LanguageRun* RunOf(const std::string& path);
    // Whether the store has sections for the language.
    bool TakesOwnTemplates(const SourceLanguage& language) const;
    // Without --in-place: the selection, the change made to it, the output.
    int WriteChange(CCliPrompt& prompt, const std::string& templateText);
    // An editor's next prompt, else the replies none took warned of; true when the run ends here.
    bool AskEditorOrStop(const CCliPrompt& prompt);
    // The output of a comment written again, and what became of it.
    void WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection);
    // Nothing to add: a filter gets the selection back, an editor no change.
    void WriteNothingAdded();
    void CollectAnswers();
    std::string Expand(CCliPrompt& prompt, const std::string& templateText, const std::string& selection,
                       const CDocumentName& document);

    std::unique_ptr<CFixedClock> m_clock;  // --date; null for the machine's
    std::unique_ptr<CCommentRewriter> m_rewriter;
    // The language whose templates the store hands out: that of --language,
    // else of the document (the first of --in-place); set at the first load.
    const SourceLanguage* m_language = nullptr;
    std::vector<const SourceLanguage*> m_sectioned;  // the languages with sections of their own
    std::map<std::string, std::unique_ptr<LanguageRun>> m_otherLanguages;  // by the language's name
};
