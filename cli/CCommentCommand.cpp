/*
 * Runs one command from template to output: it either writes again a comment that stands in the
 * document or expands the template into new text. Run takes the template, loads the macros, makes
 * the rewriter and collects the answers, then hands over to CInPlaceRun or WriteChange. ChangeOf
 * makes the choice for one document, and its result is written only afterwards. A derived command
 * changes the steps through virtual hooks, while the expander, the answers and the warnings are
 * shared by the whole run. With --in-place, documents in other languages may get a template and
 * rewriter of their own, kept by language name.
 */
#include "cli/CCommentCommand.h"

#include <algorithm>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CDocumentName.h"
#include "cli/CDocumentOutput.h"
#include "cli/CEditorOutput.h"
#include "cli/CInPlaceRun.h"
#include "cli/CLanguageTemplates.h"
#include "cli/CRehearsal.h"
#include "cli/CSelection.h"
#include "cli/CTextSources.h"
#include "cli/CWarnings.h"
#include "cli/TemplateMessages.h"
#include "cli/TextMeasure.h"
#include "clock/CFixedClock.h"
#include "host/CFixedHostTexts.h"
#include "languages/CLanguageTable.h"
#include "templates/CTemplateFile.h"

CCommentCommand::CCommentCommand(const CliOptions& options, const CTextSources& sources, CWarnings& warnings)
    : m_options(options), m_sources(sources), m_warnings(warnings) {
    m_clock = options.FixedClock();
}

CCommentCommand::~CCommentCommand() = default;

int CCommentCommand::Run() {
    // The stores and the template first: an unknown template name is told
    // before the document is read or anyone is asked anything.
    std::string templateText;
    const bool usable = TakeTemplate(templateText);
    m_warnings.StopIfWarned();
    // A missing template that the warnings let pass still ends in success, with the input handed
    // back unchanged.
    if (!usable) {
        WriteNothingAdded();
        return 0;
    }
    m_sources.LoadMacros(m_expander);
    // This comes before WrittenTemplate because MakeRewriter may move the text out of
    // templateText. The reference taken next can point into templateText or into what the rewriter
    // step kept, so both must live until the run ends.
    m_rewriter = MakeRewriter(templateText);
    const std::string& written = WrittenTemplate(templateText);
    m_warnings.StopIfWarned();
    CollectAnswers();
    // An editor asks its user itself, one prompt a run.
    CCliPrompt prompt(m_answers, m_options.settings.answers, !m_options.noInput && !m_options.editor,
                      m_options.replies);
    if (m_options.inPlace) return CInPlaceRun(m_options, m_warnings, *this).Run(prompt, m_answers, written);
    return WriteChange(prompt, written);
}

CCommentCommand::Change CCommentCommand::ChangeOf(CCliPrompt& prompt, const CSelection& selection,
                                                  const std::string& path, const std::string& templateText) {
    const CDocumentName document(path);
    // A document of another language than the run's first takes that language's templates.
    LanguageRun* other = RunOf(path);
    // A language run whose rewriter is null does not fall back to m_rewriter: the document then
    // gets new text from that language's template.
    CCommentRewriter* rewriter = other ? other->rewriter.get() : m_rewriter.get();
    Change change;
    if (rewriter) {
        change.rewrite =
            rewriter->Write(m_warnings, m_expander, prompt, m_answers, selection, document, m_clock.get());
        if (change.rewrite.found) return change;
    }
    // Reached with no rewriter or with one that found nothing. An override that throws here ends
    // the step before Expand asks for any answer.
    NoCommentStands(selection, path);
    change.added = Expand(prompt, other ? other->templateText : templateText, selection.text, document);
    return change;
}

std::unique_ptr<CCommentRewriter> CCommentCommand::MakeRewriter(std::string&) { return nullptr; }

const std::string& CCommentCommand::WrittenTemplate(const std::string& taken) const { return taken; }

void CCommentCommand::NoCommentStands(const CSelection&, const std::string&) {}

void CCommentCommand::BeforeExpanding(const std::string&, const std::string&) {}

std::string CCommentCommand::ExpandText(const std::string& templateText, const std::string&) {
    return m_expander.Expand(templateText, PromptMode::InLines);
}

// The first call fixes m_language and the list of languages with sections. Later calls, such as
// those RunOf causes, find m_language set and only select that language's templates in the freshly
// loaded store.
bool CCommentCommand::LoadStore(CTemplateFile& store) {
    const bool fileFound = m_sources.LoadTemplates(store);
    if (!fileFound) m_warnings.Warn(templatemessages::NoTemplatesFile(m_sources.GetTemplatesPath()));
    if (!m_language) {
        // Told once, however many languages the documents have.
        for (const std::string& message :
             CLanguageTemplates::UnknownNames(store, m_sources.GetTemplatesPath()))
            m_warnings.Warn(message);
        m_sectioned = CLanguageTemplates::LanguagesOf(store);
        // With --in-place and no --language, the first document decides the language of the run;
        // otherwise m_options.document is passed.
        m_language = &m_options.LanguageFor(m_options.inPlace && m_options.language.empty() &&
                                                    !m_options.InPlaceDocuments().empty()
                                                ? m_options.InPlaceDocuments().front()
                                                : m_options.document);
    }
    CLanguageTemplates::Select(store, *m_language);
    return fileFound;
}

// Languages are compared by address, so LanguageFor and LanguagesOf must hand out the same objects
// for this to match.
bool CCommentCommand::TakesOwnTemplates(const SourceLanguage& language) const {
    return std::find(m_sectioned.begin(), m_sectioned.end(), &language) != m_sectioned.end();
}

CCommentCommand::LanguageRun* CCommentCommand::RunOf(const std::string& path) {
    if (!m_language || !m_options.inPlace || !m_options.language.empty()) return nullptr;
    const SourceLanguage& language = m_options.LanguageFor(path);
    const SourceLanguage& first = *m_language;
    // Two languages without sections share one template. One with sections is enough to part them:
    // if the first document's language has its own and this one has none, this document must still
    // not get the first one's template.
    if (&language == &first || (!TakesOwnTemplates(language) && !TakesOwnTemplates(first))) return nullptr;
    // The reference stays valid because a map does not move its entries. A failed attempt leaves a
    // null entry, which makes the next document of that language try again.
    std::unique_ptr<LanguageRun>& run = m_otherLanguages[language.name];
    if (!run) {
        // Taken as the run's own was, with the store handing out this language's;
        // taken again for each document while it has none, so that each is told why.
        auto taken = std::make_unique<LanguageRun>();
        // LoadStore reads m_language, so it is switched while TakeTemplate and MakeRewriter work
        // for this document. The name first refers to the language object and not to the pointer,
        // so it still gives the old value to put back.
        m_language = &language;
        const bool usable = TakeTemplate(taken->templateText);
        if (usable) {
            taken->rewriter = MakeRewriter(taken->templateText);
            // WrittenTemplate may return a reference to this very string, so a copy is made before
            // the assignment.
            taken->templateText = std::string(WrittenTemplate(taken->templateText));
        }
        m_language = &first;
        if (!usable) {
            throw CCliError::Failure("the templates file has no template for '" + path + "' (" +
                                     language.name + "), which is left as it was");
        }
        run = std::move(taken);
    }
    return run.get();
}

void CCommentCommand::RefuseFaults(const std::vector<CTemplateFile::Fault>& faults) const {
    templatemessages::RefuseFaults(faults, m_sources.GetTemplatesPath());
}

bool CCommentCommand::TakeSection(std::string body, const char* section, const char* endMarker,
                                  bool fileFound, std::string& text) {
    text = std::move(body);
    // LoadStore has already warned of the missing file, so no second warning is given for the
    // section.
    if (!fileFound) return false;
    // "NOT FOUND IN FILE" is the add-in's message, not a comment to write.
    if (text.empty() || text == CTemplateFile::kNotFound) {
        m_warnings.Warn(
            templatemessages::SectionFault(section, endMarker, text, m_sources.GetTemplatesPath()));
        return false;
    }
    return true;
}

int CCommentCommand::WriteChange(CCliPrompt& prompt, const std::string& templateText) {
    // Read once, before the rehearsal, and used for both passes, since standard input cannot be
    // read a second time.
    const CSelection selection = CSelection::Read(m_options);
    Change change;
    const bool rehearsed = CRehearsal::Check(
        m_options, m_warnings, m_answers, prompt, [&](CCliPrompt& rehearsal, CRehearsal::Met& met) {
            change = ChangeOf(rehearsal, selection, m_options.document, templateText);
            met.lookedAt = 1;
        });
    // When Check reports a rehearsal, the change made inside it is the one written, and the
    // document is not expanded again.
    if (!rehearsed) change = ChangeOf(prompt, selection, m_options.document, templateText);
    // This stands before all output, so a pending editor prompt or a warning that stops the run
    // leaves the change unwritten.
    if (AskEditorOrStop(prompt)) return 0;
    if (change.rewrite.found) {
        WriteRewrite(change.rewrite, selection);
    } else if (m_options.editor) {
        CEditorOutput::WriteAdded(m_options, selection, change.added);
    } else {
        CDocumentOutput::WriteAdded(m_options, selection, change.added);
    }
    return 0;
}

bool CCommentCommand::AskEditorOrStop(const CCliPrompt& prompt) {
    // Only the answers so far are given: the others are not unused yet.
    if (m_options.editor && CEditorOutput::AskNext(prompt)) return true;
    m_warnings.WarnOfUnusedReplies(prompt);
    m_warnings.StopIfWarned();
    return false;
}

void CCommentCommand::WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection) {
    // begin and end are offsets into Surroundings, with end exclusive: 40 and 100 give the 60
    // bytes from offset 40.
    const std::string before = selection.Surroundings().substr(rewrite.begin, rewrite.end - rewrite.begin);
    if (m_options.editor) {
        CEditorOutput::WriteRewrite(rewrite, selection);
    } else if (m_options.printDocument) {
        CDocumentOutput::WriteRewrittenDocument(rewrite, selection, CDocumentOutput::ToStandardOutput);
    } else {
        CDocumentOutput::WriteRewrite(rewrite, selection);
    }
    // Told after the output, so a write that throws leaves no report of a change.
    CCommentRewriter::Tell(rewrite, selection, m_options.printDocument ? m_options.document : std::string(),
                           before);
}

// An editor is answered in its own format, --in-place writes nothing, and otherwise the whole
// document or just the selection goes back as it was read.
void CCommentCommand::WriteNothingAdded() {
    // No document is written.
    if (m_options.editor) {
        CEditorOutput::WriteNothing(CSelection::Read(m_options));
    } else if (m_options.printDocument) {
        CCliPlatform::WriteStandardOutput(CSelection::Read(m_options).document->GetText());
    } else if (!m_options.inPlace) {
        CCliPlatform::WriteStandardOutput(CSelection::Read(m_options).text);
    }
}

void CCommentCommand::CollectAnswers() {
    for (const std::string& file : m_options.answerFiles) {
        // AddLines gives 0 when every line was taken, else the number of the line to name in the
        // error.
        const int badLine = m_answers.AddLines(CCliPlatform::ReadNamedFile(file, "answers file"), file);
        if (badLine != 0) {
            throw CCliError::Failure("answers file '" + file + "', line " + std::to_string(badLine) +
                                     ": expected PROMPT=ANSWER");
        }
    }
    // The command line comes last, so its answers win.
    for (const std::string& entry : m_options.answers) m_answers.Add(entry, "--answer");
}

std::string CCommentCommand::Expand(CCliPrompt& prompt, const std::string& templateText,
                                    const std::string& selection, const CDocumentName& document) {
    m_warnings.Forget();
    m_expander.SetMeasure(textmeasure::For(
        m_expander, m_answers,
        {&templateText, &document.name, &document.fullName, &selection, &m_options.project}));
    // Set for each expansion, because the documents of one run can differ in language.
    m_expander.SetDeclarationSyntax(m_options.DeclarationSyntaxFor(document.path));
    // An override runs before the macro values are gathered below, so macros it sets in the
    // expander are still searched for prompts.
    BeforeExpanding(templateText, selection);
    // Where the prompts can come from, so that an answer finds the prompt it is for.
    m_answers.AddPromptsOf(templateText);
    for (const std::string& value : m_expander.GetMacroValues()) m_answers.AddPromptsOf(value);
    for (const std::string* value : {&document.name, &document.fullName, &selection, &m_options.project})
        m_answers.AddPromptsOf(*value);

    CFixedHostTexts host(document.name, document.fullName, selection, m_options.project,
                         m_options.LoginName());
    m_expander.SetHostAccess(&host);
    m_expander.SetClock(m_clock.get());
    m_expander.SetUserPrompt(&prompt);
    // One prompt object serves several documents, so what an earlier one left unanswered is
    // dropped and the check at the end concerns this expansion alone.
    prompt.ForgetUnanswered();
    std::string added = ExpandText(templateText, selection);
    // The engine keeps no pointer beyond this step.
    m_expander.SetHostAccess(nullptr);
    m_expander.SetClock(nullptr);
    m_expander.SetUserPrompt(nullptr);
    // A rehearsal goes on past unanswered prompts; a real expansion may stop here, before its text
    // is returned.
    if (!m_warnings.IsRehearsing()) m_warnings.StopIfUnanswered(prompt, m_options.editor);
    return added;
}
