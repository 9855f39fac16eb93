#include "cli/CCliApp.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "cli/CAnswerBook.h"
#include "cli/CCheckCommand.h"
#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommentLocator.h"
#include "cli/CCommandLine.h"
#include "cli/CDocumentLines.h"
#include "cli/CEditorReply.h"
#include "cli/CInitCommand.h"
#include "cli/CInPlaceDocument.h"
#include "cli/CTextSources.h"
#include "cli/CUpdateAllCommand.h"
#include "cli/TerminalText.h"
#include "declarations/CDeclarationLines.h"
#include "fileio/CFileAccess.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "macros/CFixedClock.h"
#include "macros/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "comments/CCommentFinder.h"
#include "templates/CTemplateFile.h"
#include "text/DisplayWidth.h"
#include "text/TextOps.h"

#ifndef TAVELIN_VERSION
#define TAVELIN_VERSION "unknown"
#endif

namespace {

// A named file, or standard input for "-"; checked to be a regular file first.
std::string ReadNamedFile(const std::string& path, const std::string& what) {
    if (path == "-") return CCliPlatform::ReadStandardInput();
    if (CCliPlatform::IsSpecialFile(path)) {
        throw CCliError::Failure("the " + what + " '" + path + "' is not a regular file");
    }
    std::string bytes;
    std::string reason;
    if (!CCliPlatform::ReadFile(path, bytes, reason)) {
        throw CCliError::Failure("cannot read the " + what + " '" + path + "': " + reason);
    }
    return bytes;
}

std::string RangeText(const CliOptions& options) {
    return std::to_string(options.firstLine) + "-" + std::to_string(options.lastLine);
}

std::string Quoted(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += ", ";
        joined += "'" + text + "'";
    }
    return joined;
}

void ListTemplates(const CTemplateFile& templates) {
    std::string listing;
    for (const std::string& name : templates.GetTemplateNames())
        listing += terminaltext::Escaped(name) + "\n";
    CCliPlatform::WriteStandardOutput(listing);
}

void ListMacros(const CTextSources& sources) {
    CMacroExpander expander;
    sources.LoadMacros(expander);
    const std::vector<std::string>& names = expander.GetMacroNames();
    const std::vector<std::string>& values = expander.GetMacroValues();
    std::string listing;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        listing += terminaltext::Escaped(names[i]) + " = " + terminaltext::Escaped(values[i]) + "\n";
    }
    CCliPlatform::WriteStandardOutput(listing);
}

// No extra template has that name: the names there are, and the one that
// differs only in letter case, since a name is matched exactly.
CCliError UnknownTemplate(const std::string& name, const std::vector<std::string>& names,
                          const std::string& path) {
    std::string message = "no template named '" + name + "' in '" + path + "'";
    if (names.empty()) return CCliError::Failure(message + ", which has no extra templates");
    for (const std::string& other : names) {
        if (!text::EqualIgnoringAsciiCase(other, name)) continue;
        message += " (letter case counts: did you mean '" + other + "'?)";
        break;
    }
    const std::size_t kNamesTold = 20;
    std::vector<std::string> told(names.begin(), names.begin() + std::min(names.size(), kNamesTold));
    message += "; its templates are " + Quoted(told);
    if (names.size() > told.size())
        message += " and " + std::to_string(names.size() - told.size()) + " more (tavelin list-templates)";
    return CCliError::Failure(message);
}

// The extra template of that name; the first one when the file has it twice,
// as the add-in gives both entries the first one's body.
std::string TakeTemplateBody(CTemplateFile& templates, const std::string& name, const std::string& path) {
    const std::vector<std::string>& names = templates.GetTemplateNames();
    for (std::size_t i = 0; i < names.size() && i < templates.GetTemplateBodies().size(); ++i) {
        if (names[i] == name) return templates.TakeTemplateBody(i);
    }
    throw UnknownTemplate(name, names, path);
}

std::string NoTemplatesFile(const std::string& path) {
    if (path.empty()) {
        return "no templates file found: no configuration folder to look in (HOME is not set); "
               "give --templates FILE";
    }
    return "no templates file found at '" + path +
           "'; 'tavelin init' writes the default CommTemp.txt and Macro.txt there, or give --templates FILE";
}

// A section that the store hands out empty was never there; one that it hands
// out as the add-in's message text has no end marker, or nothing in it.
std::string SectionFault(const std::string& section, const std::string& endMarker, const std::string& body,
                         const std::string& path) {
    if (body.empty()) return "'" + path + "' has no " + section + " section; the text stays as it is";
    return "the " + section + " section in '" + path + "' is empty or has no end marker " + endMarker +
           "; the text stays as it is";
}

// The line end the added text gets; empty to keep the templates' own. By
// default it is the selection's, else that of the document's lines next to
// it: a comment written in front of LF lines has LF lines too.
std::string LineEndFor(const CliOptions& options, const std::string& selection,
                       const CDocumentLines* document, int line) {
    switch (options.lineEnds) {
        case LineEndChoice::Lf: return "\n";
        case LineEndChoice::CrLf: return "\r\n";
        case LineEndChoice::Keep: return std::string();
        case LineEndChoice::Default: break;
    }
    if (document) return document->GetLineEndNear(line);
    return text::FirstLineEndOf(selection);
}

// Text put in at the end of a document whose last line has no line end would
// run on into that line unless it begins with a line end (as a template whose
// body starts on the marker's line does not): it gets one first, the one the
// text takes, else the document's, else the text's, else a line feed.
std::string LineEndBefore(const CDocumentLines* document, int line, const std::string& lineEnd,
                          const std::string& added) {
    if (!document || added.empty() || added[0] == '\n' || added.compare(0, 2, "\r\n") == 0)
        return std::string();
    const std::string& text = document->GetText();
    if (text.empty() || text.back() == '\n' || document->StartOf(line) != text.size()) return std::string();
    if (!lineEnd.empty()) return lineEnd;
    const char* own = text::FirstLineEndOf(text);
    if (*own == '\0') own = text::FirstLineEndOf(added);
    return *own == '\0' ? "\n" : own;
}

// Writes text with every line end made lineEnd (none changed when it is
// empty), a piece at a time, so that no converted copy of a large text is held.
template <typename Write>
void WriteWithLineEnds(const std::string& text, const std::string& lineEnd, Write write) {
    if (lineEnd.empty()) return write(text.data(), text.size());
    const std::size_t kPiece = 1 << 20;
    for (std::size_t start = 0; start < text.size();) {
        // Each piece ends after a line feed, so that no CR LF is cut in two.
        std::size_t end = std::min(text.size(), start + kPiece);
        if (end < text.size()) {
            const std::size_t lineFeed = text.rfind('\n', end - 1);
            if (lineFeed != std::string::npos && lineFeed >= start) end = lineFeed + 1;
        }
        const std::string piece = text::ConvertLineEnds(text.substr(start, end - start), lineEnd);
        write(piece.data(), piece.size());
        start = end;
    }
}

void ToStandardOutput(const char* bytes, std::size_t size) { CCliPlatform::WriteStandardOutput(bytes, size); }

std::function<void(const char*, std::size_t)> IntoDocument(CInPlaceDocument& document) {
    return [&document](const char* bytes, std::size_t size) { document.Write(bytes, size); };
}

CAnswerBook CollectAnswers(const CliOptions& options) {
    CAnswerBook answers;
    for (const std::string& file : options.answerFiles) {
        const int badLine = answers.AddLines(ReadNamedFile(file, "answers file"), file);
        if (badLine != 0) {
            throw CCliError::Failure("answers file '" + file + "', line " + std::to_string(badLine) +
                                     ": expected PROMPT=ANSWER");
        }
    }
    // The command line comes last, so its answers win.
    for (const std::string& entry : options.answers) answers.Add(entry, "--answer");
    return answers;
}

constexpr std::size_t kUnusedAnswersTold = 10;

// Where an answer was given, and the answer.
std::string Given(const CAnswerBook::Entry& entry) {
    if (entry.origin == "--answer" || entry.origin == "--reply")
        return entry.origin + " '" + entry.text + "'";
    return entry.origin + " ('" + entry.text + "')";
}

// A few of the texts, quoted, and how many more there are.
std::string SomeQuoted(const std::vector<std::string>& texts) {
    const std::size_t kTold = 10;
    if (texts.size() <= kTold) return Quoted(texts);
    return Quoted(std::vector<std::string>(texts.begin(), texts.begin() + kTold)) + " and " +
           std::to_string(texts.size() - kTold) + " more";
}

std::string LeftUnanswered(const std::vector<std::string>& prompts) {
    return "--no-input leaves the prompt" + std::string(prompts.size() == 1 ? " " : "s ") +
           SomeQuoted(prompts) + " without an answer";
}

std::string NoAnswerTo(const std::vector<std::string>& prompts) {
    return std::string("no answer to the prompt") + (prompts.size() == 1 ? " " : "s ") + SomeQuoted(prompts) +
           "; give it with --answer or --answers";
}

// What standard error shows for an error: its control bytes escaped, so that
// a name from a template or a document cannot command the terminal.
std::string ErrorText(const std::string& message) {
    return "tavelin: " + terminaltext::Shown(message) + "\n";
}

// A failure of one of many documents names that document.
std::string NamingDocument(const std::string& message, const std::string& path) {
    if (message.find("'" + path + "'") != std::string::npos) return message;
    return "'" + path + "': " + message;
}

// Documents whose new texts are written before the disk is waited for once
// for all of them: as many as the open files allowed (each holds one
// meanwhile), so that a run over thousands of files waits a few times only.
std::size_t BatchSize() {
    const std::size_t allowed = CCliPlatform::OpenFilesAllowed();
    const std::size_t kept = 64;  // for the stores and the terminal
    return allowed > 2 * kept ? std::min<std::size_t>((allowed - kept) / CInPlaceDocument::kFilesHeld, 16384)
                              : 1;
}

// The name and absolute path of a document; empty without one.
void DocumentNames(const std::string& path, std::string& name, std::string& fullName) {
    name.clear();
    fullName.clear();
    if (path.empty() || path == "-") return;
    fullName = CFileAccess::AbsolutePath(path);
    name = CFileAccess::FileNameOf(fullName);
}

// An editor is told the first prompt to ask instead.
void ThrowIfUnanswered(const CliOptions& options, const CCliPrompt& prompt) {
    if (!options.strict || options.editor || prompt.GetUnanswered().empty()) return;
    throw CCliError::Failure(NoAnswerTo(prompt.GetUnanswered()));
}

// The refusal of an update that would drop descriptions unasked.
std::string WouldDrop(const std::vector<std::string>& arguments, const std::string& what, std::size_t line,
                      const std::string& where) {
    const bool one = arguments.size() == 1;
    return "the " + what + " at line " + std::to_string(line) + " of " + where + " describes " +
           Quoted(arguments) + ", which the declaration no longer has; the update would drop " +
           (one ? "its description" : "their descriptions") +
           ", so nothing was changed (--drop-removed drops " + (one ? "it" : "them") + ")";
}

// The declaration right under a comment that ends at begin, the start of a
// line of the document: from that line to the end of its declaration.
std::string DeclarationBelow(const CDocumentLines& document, std::size_t begin) {
    return CDeclarationLines::TextFrom(document.GetText(), begin);
}

bool IsKind(const CommentTemplate& t, CliCommand kind, const std::string& name) {
    switch (kind) {
        case CliCommand::None: return true;
        case CliCommand::FileComment: return t.kind == CommentKind::FileComment;
        case CliCommand::FunctionComment: return t.kind == CommentKind::FunctionComment;
        case CliCommand::ChangeLogComment: return t.kind == CommentKind::ChangeLogComment;
        default: return t.kind == CommentKind::ExtraTemplate && t.name == name;
    }
}

std::string NothingFound(const CliOptions& options, const std::string& templatesPath) {
    const std::string in = " in '" + templatesPath + "'";
    switch (options.updateKind) {
        case CliCommand::FileComment: return "no file comment made from the template" + in;
        case CliCommand::FunctionComment: return "no function comment made from the template" + in;
        case CliCommand::ChangeLogComment: return "no change-log comment made from the template" + in;
        case CliCommand::Template:
            return "no comment made from the template '" + options.templateName + "'" + in;
        default: return "no comment made from the templates" + in;
    }
}

}  // namespace

CCliApp::CCliApp() = default;

CCliApp::~CCliApp() = default;

int CCliApp::Run(const std::vector<std::string>& args) {
    try {
        const CliOptions options = CCommandLine::Parse(args);
        if (options.help) {
            CCliPlatform::WriteStandardOutput(CCommandLine::kUsage);
        } else if (options.version) {
            CCliPlatform::WriteStandardOutput("tavelin " TAVELIN_VERSION "\n");
        } else {
            return Execute(options);
        }
        return 0;
    } catch (const CCliError& error) {
        // Without a message it was told already (the warnings of a --strict run).
        std::string message = *error.what() ? ErrorText(error.what()) : std::string();
        if (error.GetCode() == CCliError::kUsage) {
            message += "Try 'tavelin --help' for more information.\n";
        }
        CCliPlatform::WriteStandardError(message);
        return error.GetCode();
    } catch (const std::exception& error) {
        CCliPlatform::WriteStandardError(ErrorText(error.what()));
        return CCliError::kFailure;
    }
}

void CCliApp::Warn(const std::string& message) {
    // A rehearsal's warnings come again in the run itself.
    if (m_rehearsing) {
        m_rehearsalWarned = true;
        return;
    }
    m_warned = true;
    const std::string named = m_warningsAbout.empty() ? message : NamingDocument(message, m_warningsAbout);
    CCliPlatform::WriteStandardError(m_strict ? ErrorText(named) : ErrorText("warning: " + named));
}

void CCliApp::StopIfWarned() const {
    if (m_strict && m_warned && !m_rehearsing) throw CCliError::Failure(std::string());
}

void CCliApp::WarnOfUnusedReplies(const CCliPrompt& prompt) {
    for (const std::string& reply : prompt.GetUnusedReplies())
        Warn("--reply '" + reply + "' answered no prompt");
}

bool CCliApp::CheckAnswers(const CliOptions& options, CAnswerBook& answers, CCliPrompt& prompt,
                           const std::function<void(CCliPrompt&, Rehearsal&)>& rehearse) {
    const bool mayGoUnanswered = (options.noInput || options.strict) && !options.editor;
    if (answers.IsEmpty() && !mayGoUnanswered) return false;
    // The command as it would run, with every answer given and nobody asked.
    CCliPrompt rehearsal(answers, false, options.replies);
    Rehearsal met;
    m_rehearsing = true;
    m_rehearsalWarned = false;
    try {
        rehearse(rehearsal, met);
    } catch (const std::exception&) {
        // The run itself meets the same failure, and tells it alone.
        met.lookedAt = 0;
    }
    m_rehearsing = false;
    if (met.lookedAt == 0) return false;

    const std::vector<CAnswerBook::Entry> unused = answers.GetUnused();
    if (!unused.empty()) {
        // A few are told one by one; an answers file shared by many templates could hold thousands.
        std::vector<std::string> told;
        for (std::size_t i = 0; i < unused.size() && i < kUnusedAnswersTold; ++i)
            told.push_back(Given(unused[i]) + " answers no prompt");
        if (unused.size() > told.size())
            told.push_back("and " + std::to_string(unused.size() - told.size()) +
                           " more answers answer no prompt");
        const std::vector<std::string>& prompts = answers.GetLookedUp();
        told.push_back(prompts.empty() ? std::string("the command asks no prompt")
                                       : (prompts.size() == 1 ? "its prompt is " : "its prompts are ") +
                                             SomeQuoted(prompts));
        if (!options.lenient) {
            // The documents that were not looked at may be why.
            told.back() += "; nothing was changed (--lenient goes on without those answers)";
            std::string message;
            for (const std::string& line : met.failures) message += ErrorText(line);
            for (const std::string& line : told) message += ErrorText(line);
            CCliPlatform::WriteStandardError(message);
            throw CCliError::Failure(std::string());
        }
        for (const std::string& line : told) Warn(line);
    }
    // Said once for all the documents, before any is written.
    const std::vector<std::string>& unanswered = rehearsal.GetEverUnanswered();
    if (mayGoUnanswered && !unanswered.empty() && !prompt.CanAsk()) {
        if (options.strict) throw CCliError::Failure(NoAnswerTo(unanswered));
        Warn(LeftUnanswered(unanswered));
    }
    StopIfWarned();
    // The run would ask nobody either, and warn of nothing: what the rehearsal made is its result.
    return met.failures.empty() && !m_rehearsalWarned && !options.editor && options.replies.empty() &&
           (unanswered.empty() || !prompt.CanAsk());
}

int CCliApp::Execute(const CliOptions& options) {
    // Before the sources: init makes the folder that they would miss.
    if (options.command == CliCommand::Init) {
        CInitCommand::Run();
        return 0;
    }
    // Over trees, each its own command, which reads the sources itself.
    if (options.command == CliCommand::Check) return CCheckCommand::Run(options);
    if (options.IsTreeCommand()) return CUpdateAllCommand::Run(options);
    m_strict = options.strict;
    const CTextSources sources(options);
    // Said once, so that a user without files of their own knows whose are read.
    const std::string elsewhere = sources.ReadFromElsewhere();
    if (!elsewhere.empty()) CCliPlatform::WriteStandardError(ErrorText(elsewhere));
    if (options.command == CliCommand::ListTemplates) {
        CTemplateFile templates;
        if (!sources.LoadTemplates(templates)) Warn(NoTemplatesFile(sources.GetTemplatesPath()));
        StopIfWarned();
        ListTemplates(templates);
        return 0;
    }
    if (options.command == CliCommand::ListMacros) {
        ListMacros(sources);
        return 0;
    }

    m_templatesPath = sources.GetTemplatesPath();
    if (options.command == CliCommand::Update) return Update(options, sources);

    // The stores and the template first: an unknown template name is told
    // before the document is read or anyone is asked anything.
    std::string templateText;
    const bool usable = TakeTemplate(options, sources, templateText);
    StopIfWarned();
    if (!usable) {
        // Nothing to add: a filter gets the selection back, an editor no
        // change; no document is written.
        if (options.editor) {
            CCliPlatform::WriteStandardOutput(
                CEditorReply::Change(ReadSelection(options).first, 0, std::string()));
        } else if (options.printDocument) {
            CCliPlatform::WriteStandardOutput(ReadSelection(options).document->GetText());
        } else if (!options.inPlace) {
            CCliPlatform::WriteStandardOutput(ReadSelection(options).text);
        }
        return 0;
    }
    CMacroExpander expander;
    sources.LoadMacros(expander);
    CAnswerBook answers = CollectAnswers(options);
    // An editor asks its user itself, one prompt a run.
    CCliPrompt prompt(answers, !options.noInput && !options.editor, options.replies);
    // A file comment made from the template that stands where this one would go is updated instead.
    std::unique_ptr<CCommentFinder> finder;
    if (options.command == CliCommand::FileComment && !options.addAlways)
        finder = MakeFinder(options, sources, templateText, expander);
    if (options.inPlace)
        return EditInPlace(options, expander, prompt, answers, std::move(templateText), finder.get());

    const Selection selection = ReadSelection(options);
    Rewrite rewrite;
    std::string added;
    const bool rehearsed = CheckAnswers(options, answers, prompt, [&](CCliPrompt& rehearsal, Rehearsal& met) {
        if (finder)
            rewrite =
                RewriteComment(options, expander, rehearsal, answers, *finder, selection, options.document);
        if (!rewrite.found)
            added =
                Expand(options, expander, rehearsal, answers, templateText, selection.text, options.document);
        met.lookedAt = 1;
    });
    if (finder && !rehearsed)
        rewrite = RewriteComment(options, expander, prompt, answers, *finder, selection, options.document);
    if (rewrite.found) return FinishRewrite(options, rewrite, selection, prompt);
    if (!rehearsed) {
        added = Expand(options, expander, prompt, answers, std::move(templateText), selection.text,
                       options.document);
    }
    if (options.editor && !prompt.GetUnanswered().empty()) {
        // Only the answers so far are given: the others are not unused yet.
        CCliPlatform::WriteStandardOutput(CEditorReply::Prompt(prompt.GetUnanswered().front()));
        return 0;
    }
    WarnOfUnusedReplies(prompt);
    StopIfWarned();
    if (options.editor) {
        WriteForEditor(options, selection, added);
    } else {
        WriteOutput(options, selection, added);
    }
    return 0;
}

int CCliApp::Update(const CliOptions& options, const CTextSources& sources) {
    CMacroExpander expander;
    sources.LoadMacros(expander);
    const std::unique_ptr<CCommentFinder> finder = MakeFinder(options, sources, std::string(), expander);
    StopIfWarned();
    CAnswerBook answers = CollectAnswers(options);
    // An editor asks its user itself, one prompt a run.
    CCliPrompt prompt(answers, !options.noInput && !options.editor, options.replies);
    if (options.inPlace) return EditInPlace(options, expander, prompt, answers, std::string(), finder.get());

    const Selection selection = ReadSelection(options);
    Rewrite rewrite;
    const bool rehearsed = CheckAnswers(options, answers, prompt, [&](CCliPrompt& rehearsal, Rehearsal& met) {
        rewrite = RewriteComment(options, expander, rehearsal, answers, *finder, selection, options.document);
        met.lookedAt = rewrite.found ? 1 : 0;
    });
    if (!rehearsed)
        rewrite = RewriteComment(options, expander, prompt, answers, *finder, selection, options.document);
    if (!rewrite.found) throw NothingToUpdate(options, selection, options.document);
    return FinishRewrite(options, rewrite, selection, prompt);
}

int CCliApp::FinishRewrite(const CliOptions& options, const Rewrite& rewrite, const Selection& selection,
                           const CCliPrompt& prompt) {
    if (options.editor && !prompt.GetUnanswered().empty()) {
        CCliPlatform::WriteStandardOutput(CEditorReply::Prompt(prompt.GetUnanswered().front()));
        return 0;
    }
    WarnOfUnusedReplies(prompt);
    StopIfWarned();
    const std::string& text = selection.document ? selection.document->GetText() : selection.text;
    const std::string before = text.substr(rewrite.begin, rewrite.end - rewrite.begin);
    if (options.editor) {
        // The comment's lines make way for it; a comment that ends inside a line takes that line's rest
        // along.
        std::size_t end = rewrite.end;
        while (end < text.size() && end > rewrite.begin && text[end - 1] != '\n') ++end;
        const int first = static_cast<int>(text::LineNumberAt(text, rewrite.begin));
        const int count =
            end > rewrite.begin ? static_cast<int>(text::LineNumberAt(text, end - 1)) - first + 1 : 0;
        CCliPlatform::WriteStandardOutput(CEditorReply::Change(
            first, count, rewrite.written + text.substr(rewrite.end, end - rewrite.end)));
    } else if (options.printDocument) {
        WriteRewrittenDocument(rewrite, selection, ToStandardOutput);
    } else {
        WriteRewrite(rewrite, selection);
    }
    TellRewrite(rewrite, selection, options.printDocument ? options.document : std::string(), before);
    return 0;
}

std::unique_ptr<CCommentFinder> CCliApp::MakeFinder(const CliOptions& options, const CTextSources& sources,
                                                    const std::string& fileComment,
                                                    CMacroExpander& expander) {
    m_recogniser = std::make_unique<CCommentRecogniser>(expander.GetMacroNames(), expander.GetMacroValues());
    std::vector<CommentTemplate> templates;
    if (options.command == CliCommand::FileComment) {
        templates.push_back({CommentKind::FileComment, std::string(), fileComment, PromptMode::InLines});
    } else {
        CTemplateFile store;
        if (!sources.LoadTemplates(store)) Warn(NoTemplatesFile(sources.GetTemplatesPath()));
        for (CommentTemplate& t : CCommentFinder::TemplatesOf(store)) {
            if (!IsKind(t, options.updateKind, options.templateName)) continue;
            templates.push_back(std::move(t));
            // Two extra templates of one name both have the first one's body.
            if (options.updateKind == CliCommand::Template) break;
        }
        if (options.updateKind == CliCommand::Template && templates.empty())
            throw UnknownTemplate(options.templateName, store.GetTemplateNames(), sources.GetTemplatesPath());
    }
    return std::make_unique<CCommentFinder>(std::move(templates), *m_recogniser);
}

CCliApp::Rewrite CCliApp::RewriteComment(const CliOptions& options, CMacroExpander& expander,
                                         CCliPrompt& prompt, CAnswerBook& answers,
                                         const CCommentFinder& finder, const Selection& selection,
                                         const std::string& documentPath) {
    std::string documentName, documentFullName;
    DocumentNames(documentPath, documentName, documentFullName);
    m_recogniser->SetHostHints(documentName, documentFullName, std::string(), options.project);

    // The text the comment is looked for in, and the stretch [begin, end) of
    // it that the selection is; with --at, the document from that line on.
    const std::string& text = selection.document ? selection.document->GetText() : selection.text;
    const std::size_t begin = selection.document ? selection.document->StartOf(selection.first) : 0;
    // A comment at --at is looked for in the MiB from that line on, not in the whole of a large document.
    const std::size_t end = options.HasInsertionPoint()
                                ? std::min(text.size(), begin + CCommentReadings::kMostCommentBytes)
                                : begin + selection.text.size();

    // Laid by columns where every text is UTF-8, as this program lays comments;
    // else, or where no comment was found so, by bytes, as the add-in does.
    const std::string region = text.substr(begin, end - begin);
    layout::Measure measure =
        MeasureFor(expander, answers, {&region, &documentName, &documentFullName, &options.project});
    for (const CommentTemplate& t : finder.Templates()) {
        if (!text::IsValidUtf8(t.text)) measure = layout::Measure::Bytes;
    }
    Rewrite rewrite;
    FoundComment found;
    bool above = false;
    const std::string where = !selection.document    ? "the selection"
                              : documentPath.empty() ? "the buffer"
                                                     : "'" + documentPath + "'";
    const CCommentLocator::Lines lines{
        text,
        begin,
        end,
        options.HasInsertionPoint(),
        options.command == CliCommand::Update && (options.HasLines() || options.HasDeclaration()),
        where};
    if (!CCommentLocator(finder, *m_recogniser).Locate(lines, measure, found, above)) return rewrite;
    expander.SetMeasure(measure);
    rewrite.found = true;
    rewrite.begin = found.start;
    rewrite.end = found.start + found.comment.length;
    rewrite.inSelection = !above && !options.HasInsertionPoint();
    rewrite.what = found.source.Describe();
    // What a function comment describes: the lines given, or what follows the comment.
    std::string declaration = above ? selection.text : text.substr(rewrite.end, end - rewrite.end);
    if (options.HasInsertionPoint()) declaration = DeclarationBelow(*selection.document, rewrite.end);

    // The prompts the comment may ask, so that an answer given finds its prompt.
    answers.AddPromptsOf(found.source.text);
    if (found.source.text.find(arglist::kArgumentTag) != std::string::npos)
        answers.AddPromptsOf(expander.ExpandFunctionArguments(found.source.text, declaration));

    CFixedHostTexts today(documentName, documentFullName, std::string(), options.project);
    std::unique_ptr<CFixedClock> clock;
    if (options.hasDate) clock = std::make_unique<CFixedClock>(options.date);
    CCommentUpdate update(expander, &today, &prompt, clock.get());
    update.UseTodaysDate(options.todaysDate);
    update.SetGivenAnswers([&answers](const std::string& promptText, std::string& answer) {
        if (!answers.Find(promptText, answer)) return false;
        answer = text::FirstLineOf(answer);
        return true;
    });
    prompt.ForgetUnanswered();
    rewrite.written = update.Write(found.source.text, found.source.mode, found.comment, declaration);
    expander.SetHostAccess(nullptr);
    expander.SetClock(nullptr);
    expander.SetUserPrompt(nullptr);
    if (!m_rehearsing) ThrowIfUnanswered(options, prompt);
    rewrite.dropped = update.DroppedArguments();
    // Where nobody watches (no terminal asked, or a batch), descriptions go only when asked to.
    const bool unwatched = options.noInput || (options.inPlace && options.InPlaceDocuments().size() > 1);
    if (unwatched && !options.dropRemoved && !update.DroppedDescriptions().empty())
        throw CCliError::Failure(WouldDrop(update.DroppedDescriptions(), rewrite.what,
                                           text::LineNumberAt(text, rewrite.begin), where));
    // The comment keeps its own line ends unless others are asked for.
    if (options.lineEnds == LineEndChoice::Lf) rewrite.written = text::ConvertLineEnds(rewrite.written, "\n");
    if (options.lineEnds == LineEndChoice::CrLf)
        rewrite.written = text::ConvertLineEnds(rewrite.written, "\r\n");
    return rewrite;
}

void CCliApp::WriteRewrite(const Rewrite& rewrite, const Selection& selection) {
    const std::string& text = selection.document ? selection.document->GetText() : selection.text;
    const std::size_t begin = selection.document ? selection.document->StartOf(selection.first) : 0;
    const std::size_t end = begin + selection.text.size();
    // The selection with the comment written again in its place, or after the comment above it.
    CCliPlatform::WriteStandardOutput(rewrite.written);
    if (rewrite.inSelection) {
        CCliPlatform::WriteStandardOutput(text.substr(rewrite.end, end - rewrite.end));
    } else {
        CCliPlatform::WriteStandardOutput(selection.text);
    }
}

void CCliApp::TellRewrite(const Rewrite& rewrite, const Selection& selection, const std::string& documentPath,
                          const std::string& before) {
    CCliPlatform::WriteStandardError(ErrorText(RewriteReport(rewrite, selection, documentPath, before)));
}

std::string CCliApp::RewriteReport(const Rewrite& rewrite, const Selection& selection,
                                   const std::string& documentPath, const std::string& before) {
    std::string message;
    std::string place;
    if (!documentPath.empty()) {
        // The lines the comment takes now: those before it stay, and the written text counts the rest.
        const std::size_t first = text::LineNumberAt(selection.document->GetText(), rewrite.begin);
        const std::size_t spanned =
            rewrite.written.empty() ? 0 : text::LineNumberAt(rewrite.written, rewrite.written.size() - 1) - 1;
        message = "'" + documentPath + "': ";
        place = " (lines " + std::to_string(first) + "-" + std::to_string(first + spanned) + ")";
    }
    message += rewrite.written != before ? "updated the " + rewrite.what + place
                                         : "the " + rewrite.what + place + " is up to date";
    if (!rewrite.dropped.empty()) {
        message += "; the declaration no longer has " + Quoted(rewrite.dropped) + ", whose description" +
                   (rewrite.dropped.size() == 1 ? " was" : "s were") + " dropped";
    }
    return message;
}

CCliError CCliApp::NothingToUpdate(const CliOptions& options, const Selection& selection,
                                   const std::string& documentPath) const {
    return CCliError::Failure(NothingFound(options, m_templatesPath) + " " +
                              WhereLookedFor(options, selection, documentPath) + "; nothing was changed");
}

std::string CCliApp::WhereLookedFor(const CliOptions& options, const Selection& selection,
                                    const std::string& documentPath) {
    if (!selection.document) return "at the start of the selection";
    // A document text without a name is an editor's unnamed buffer.
    const std::string document = documentPath.empty() ? " of the buffer" : " of '" + documentPath + "'";
    if (options.HasInsertionPoint()) return "at line " + std::to_string(selection.first) + document;
    if (options.HasDeclaration()) {
        return "right above the declaration at line " + std::to_string(options.declarationLine) + document +
               ", nor at its start";
    }
    return "right above line " + std::to_string(selection.first) + document + ", nor at the start of lines " +
           std::to_string(selection.first) + "-" + std::to_string(selection.last);
}

bool CCliApp::TakeTemplate(const CliOptions& options, const CTextSources& sources, std::string& text) {
    CTemplateFile templates;
    const bool fileFound = sources.LoadTemplates(templates);
    const std::string& path = sources.GetTemplatesPath();
    if (!fileFound) Warn(NoTemplatesFile(path));
    const char* section = nullptr;
    const char* endMarker = nullptr;
    switch (options.command) {
        case CliCommand::FileComment:
            section = CTemplateFile::kFileCommentStart;
            endMarker = CTemplateFile::kFileCommentEnd;
            text = templates.TakeFileComment();
            break;
        case CliCommand::FunctionComment:
            section = CTemplateFile::kFunctionCommentStart;
            endMarker = CTemplateFile::kFunctionCommentEnd;
            text = templates.TakeFunctionComment();
            break;
        case CliCommand::ChangeLogComment:
            section = CTemplateFile::kChangeLogCommentStart;
            endMarker = CTemplateFile::kChangeLogCommentEnd;
            text = templates.TakeChangeLogComment();
            break;
        default: {
            text = TakeTemplateBody(templates, options.templateName, path);
            if (text != CTemplateFile::kNotFound) return true;
            const std::string start = CTemplateFile::kExtraTemplateStart + options.templateName + "]";
            Warn("the template '" + options.templateName + "' in '" + path +
                 "' is empty or has no end marker " + "[~" + start.substr(1) + "; the text stays as it is");
            return false;
        }
    }
    if (!fileFound) return false;
    // "NOT FOUND IN FILE" is the add-in's message, not a comment to write.
    if (text.empty() || text == CTemplateFile::kNotFound) {
        Warn(SectionFault(section, endMarker, text, path));
        return false;
    }
    return true;
}

CCliApp::Selection CCliApp::ReadSelection(const CliOptions& options) {
    if (options.TakesDocumentLines()) {
        // An editor's buffer may differ from its file, or have none.
        const std::string& source = options.documentText.empty() ? options.document : options.documentText;
        return SelectLines(options, options.document.empty() ? source : options.document,
                           ReadNamedFile(source, "document"));
    }
    Selection selection;
    if (!options.selectionFile.empty()) {
        selection.text = ReadNamedFile(options.selectionFile, "selection file");
    } else if (options.document != "-" && !CCliPlatform::StandardInputIsTerminal()) {
        // Answers from standard input leave the selection empty.
        bool answersTakeInput = false;
        for (const std::string& file : options.answerFiles) answersTakeInput |= file == "-";
        if (!answersTakeInput) selection.text = CCliPlatform::ReadStandardInput();
    }
    return selection;
}

CCliApp::Selection CCliApp::SelectLines(const CliOptions& options, const std::string& path,
                                        std::string documentText) {
    Selection selection;
    selection.first = options.HasLines() ? options.firstLine : options.atLine;
    selection.last = options.HasLines() ? options.lastLine : options.atLine - 1;
    selection.document = std::make_unique<CDocumentLines>(std::move(documentText));
    const int lineCount = selection.document->GetLineCount();
    if (options.HasLines() && selection.last > lineCount) {
        throw CCliError::Failure("lines " + RangeText(options) + " lie beyond the end of '" + path +
                                 "', which has " + std::to_string(lineCount) + " lines");
    }
    if (options.HasInsertionPoint() && selection.first > lineCount + 1) {
        throw CCliError::Failure("--at " + std::to_string(selection.first) + " lies beyond the end of '" +
                                 path + "', which has " + std::to_string(lineCount) + " lines; --at " +
                                 std::to_string(lineCount + 1) + " is its end");
    }
    if (options.HasDeclaration()) {
        if (options.declarationLine > lineCount) {
            throw CCliError::Failure("--declaration " + std::to_string(options.declarationLine) +
                                     " lies beyond the end of '" + path + "', which has " +
                                     std::to_string(lineCount) + " lines");
        }
        const CDeclarationLines::Lines lines =
            CDeclarationLines::Find(selection.document->GetText(), options.declarationLine);
        selection.first = lines.first;
        selection.last = lines.last;
    }
    selection.text = selection.document->GetLines(selection.first, selection.last);
    return selection;
}

// Padding and wrapping count display columns when the template, the macros,
// the host texts and the answers given are all valid UTF-8 (an answer typed at
// the prompt counts its other bytes as bytes). The Windows build counts bytes,
// in the ANSI code page, as the add-in does.
layout::Measure CCliApp::MeasureFor(const CMacroExpander& expander, const CAnswerBook& answers,
                                    std::initializer_list<const std::string*> texts) {
#ifdef _WIN32
    (void)expander, (void)answers, (void)texts;
    return layout::Measure::Bytes;
#else
    const auto utf8 = [](const std::string& text) { return text::IsValidUtf8(text); };
    const bool all =
        std::all_of(texts.begin(), texts.end(), [&](const std::string* text) { return utf8(*text); }) &&
        std::all_of(expander.GetMacroNames().begin(), expander.GetMacroNames().end(), utf8) &&
        std::all_of(expander.GetMacroValues().begin(), expander.GetMacroValues().end(), utf8) &&
        answers.IsAllUtf8();
    return all ? layout::Measure::DisplayColumns : layout::Measure::Bytes;
#endif
}

std::string CCliApp::Expand(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                            CAnswerBook& answers, std::string templateText, const std::string& selection,
                            const std::string& documentPath) {
    std::string documentName, documentFullName;
    DocumentNames(documentPath, documentName, documentFullName);
    if (!m_rehearsing) m_warned = false;
    expander.SetMeasure(MeasureFor(
        expander, answers, {&templateText, &documentName, &documentFullName, &selection, &options.project}));
    if (options.command == CliCommand::FunctionComment) {
        // The declaration is the raw selection, untrimmed.
        if (templateText.find(arglist::kArgumentTag) != std::string::npos &&
            !arglist::HasParameterList(selection)) {
            Warn(
                "the selection holds no parameter list (\"(\" and its \")\"), so the function comment "
                "says its arguments are None");
        }
        StopIfWarned();
        for (const std::string& argument : arglist::ParseArguments(selection))
            answers.AddPromptText(arglist::PromptTextFor(argument));
    }
    // Where the prompts can come from, so that an answer finds the prompt it is for.
    answers.AddPromptsOf(templateText);
    for (const std::string& value : expander.GetMacroValues()) answers.AddPromptsOf(value);
    for (const std::string& value : {documentName, documentFullName, selection, options.project}) {
        answers.AddPromptsOf(value);
    }

    CFixedHostTexts host(documentName, documentFullName, selection, options.project);
    std::unique_ptr<CFixedClock> clock;
    if (options.hasDate) clock = std::make_unique<CFixedClock>(options.date);
    expander.SetHostAccess(&host);
    expander.SetClock(clock.get());
    expander.SetUserPrompt(&prompt);
    prompt.ForgetUnanswered();

    std::string added;
    if (options.command == CliCommand::FunctionComment) {
        added = expander.ExpandFunctionComment(templateText, selection);
    } else {
        // Comment commands lay prompt answers into their lines; a template
        // replaces prompts plainly, as the add-in's template menu does.
        added = expander.Expand(std::move(templateText),
                                options.IsCommentCommand() ? PromptMode::InLines : PromptMode::Plain);
    }
    // The engine keeps no pointer beyond this step.
    expander.SetHostAccess(nullptr);
    expander.SetClock(nullptr);
    expander.SetUserPrompt(nullptr);

    if (!m_rehearsing) ThrowIfUnanswered(options, prompt);
    return added;
}

void CCliApp::WriteOutput(const CliOptions& options, const Selection& selection, const std::string& added) {
    if (options.printDocument) return WriteDocument(options, selection, added, ToStandardOutput);
    const std::string lineEnd =
        LineEndFor(options, selection.text, selection.document.get(), selection.first);
    CCliPlatform::WriteStandardOutput(
        LineEndBefore(selection.document.get(), selection.first, lineEnd, added));
    WriteWithLineEnds(added, lineEnd, ToStandardOutput);
    // A comment goes in front of the selection; a template takes its place.
    if (options.IsCommentCommand()) CCliPlatform::WriteStandardOutput(selection.text);
}

void CCliApp::WriteForEditor(const CliOptions& options, const Selection& selection,
                             const std::string& added) {
    const std::string lineEnd =
        LineEndFor(options, selection.text, selection.document.get(), selection.first);
    const std::string text = LineEndBefore(selection.document.get(), selection.first, lineEnd, added) +
                             (lineEnd.empty() ? added : text::ConvertLineEnds(added, lineEnd));
    // A comment goes in front of the selection; a template takes its place.
    const int replaced = options.IsCommentCommand() ? 0 : selection.last - selection.first + 1;
    CCliPlatform::WriteStandardOutput(CEditorReply::Change(selection.first, replaced, text));
}

int CCliApp::EditInPlace(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                         CAnswerBook& answers, std::string templateText, const CCommentFinder* finder) {
    const std::vector<std::string> paths = options.InPlaceDocuments();
    InPlacePolicy policy;
    policy.allowNewOwner = options.allowNewOwner;
    policy.breakHardLinks = options.breakHardLinks;

    // Every document is looked at before any is asked for or written, when
    // answers are given to be checked or --strict needs every prompt
    // answered; a prompt that --no-input alone leaves unanswered is told as
    // the documents are, before the first is written.
    const auto rehearseAll = [&](CCliPrompt& rehearsal, Rehearsal& met) {
        for (const std::string& path : paths) {
            try {
                // Checked as the run checks it, so that one it would refuse is refused alone.
                const Selection selection =
                    SelectLines(options, path, CInPlaceDocument(path, policy).TakeText());
                // A comment that stands is written again; update fails where none does.
                const bool rewritten =
                    finder &&
                    RewriteComment(options, expander, rehearsal, answers, *finder, selection, path).found;
                if (!rewritten && options.command == CliCommand::Update)
                    throw NothingToUpdate(options, selection, path);
                if (!rewritten)
                    Expand(options, expander, rehearsal, answers, templateText, selection.text, path);
                ++met.lookedAt;
            } catch (const std::exception& error) {
                met.failures.push_back(paths.size() > 1 ? NamingDocument(error.what(), path) : error.what());
            }
        }
    };
    const bool rehearse = !answers.IsEmpty() || options.strict;
    if (rehearse) CheckAnswers(options, answers, prompt, rehearseAll);
    std::size_t toldUnanswered = 0;

    bool anyFailed = false;
    auto report = [&](const std::string& path, const std::string& message) {
        // Without a message it was told already (the warnings of a --strict run).
        if (!message.empty()) {
            CCliPlatform::WriteStandardError(
                ErrorText(paths.size() > 1 ? NamingDocument(message, path) : message));
        }
        anyFailed = true;
    };
    const std::size_t batchSize = paths.size() > 1 ? BatchSize() : 1;
    for (std::size_t start = 0; start < paths.size(); start += batchSize) {
        const std::size_t end = std::min(paths.size(), start + batchSize);
        // Each with what is told once it is written.
        std::vector<std::unique_ptr<CInPlaceDocument>> written;
        std::vector<std::string> reports;
        for (std::size_t i = start; i < end; ++i) {
            try {
                auto document = std::make_unique<CInPlaceDocument>(paths[i], policy);
                const Selection selection = SelectLines(options, paths[i], document->TakeText());
                const bool last = i + 1 == paths.size();
                if (paths.size() > 1) m_warningsAbout = paths[i];
                if (finder) {
                    const Rewrite rewrite =
                        RewriteComment(options, expander, prompt, answers, *finder, selection, paths[i]);
                    if (!rewrite.found && options.command == CliCommand::Update)
                        throw NothingToUpdate(options, selection, paths[i]);
                    if (rewrite.found) {
                        m_warningsAbout.clear();
                        const std::string& text = selection.document->GetText();
                        const std::string before = text.substr(rewrite.begin, rewrite.end - rewrite.begin);
                        if (rewrite.written == before) {
                            TellRewrite(rewrite, selection, paths[i], before);
                            continue;
                        }
                        document->CheckUnchanged();
                        WriteRewrittenDocument(rewrite, selection, IntoDocument(*document));
                        document->Finish();
                        written.push_back(std::move(document));
                        reports.push_back(RewriteReport(rewrite, selection, paths[i], before));
                        continue;
                    }
                }
                const std::string added =
                    Expand(options, expander, prompt, answers, last ? std::move(templateText) : templateText,
                           selection.text, paths[i]);
                m_warningsAbout.clear();
                // The prompts may have waited long: whatever was checked before them is checked again.
                document->CheckUnchanged();
                WriteDocument(options, selection, added, IntoDocument(*document));
                document->Finish();
                written.push_back(std::move(document));
                reports.push_back(options.command == CliCommand::FileComment
                                      ? "'" + paths[i] + "': added the file comment at line " +
                                            std::to_string(selection.first)
                                      : std::string());
            } catch (const std::exception& error) {
                report(paths[i], error.what());
            }
        }
        m_warningsAbout.clear();
        const std::vector<std::string>& unanswered = prompt.GetEverUnanswered();
        if (!rehearse && options.noInput && unanswered.size() > toldUnanswered) {
            Warn(LeftUnanswered(std::vector<std::string>(
                unanswered.begin() + static_cast<std::ptrdiff_t>(toldUnanswered), unanswered.end())));
            toldUnanswered = unanswered.size();
        }
        // A reply may be for any document of the run, so the replies that
        // none took are known after the last; under --strict that batch is
        // then not written.
        if (end == paths.size()) {
            m_warned = false;
            WarnOfUnusedReplies(prompt);
            if (m_strict && m_warned) {
                anyFailed = true;
                written.clear();
            }
        }
        // One wait for the disk for the whole batch, then each rename
        // directly after its last check, then the folders.
        std::vector<CInPlaceDocument*> flushing;
        for (const std::unique_ptr<CInPlaceDocument>& document : written) flushing.push_back(document.get());
        const std::vector<std::string> flushFailures = CInPlaceDocument::FlushAll(flushing);
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (flushFailures[i].empty()) continue;
            report(written[i]->GetPath(), flushFailures[i]);
            written[i].reset();
        }
        // A folder is flushed once, through the first document written in it.
        std::map<std::string, CInPlaceDocument*> folders;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (!written[i]) continue;
            try {
                written[i]->Commit();
            } catch (const std::exception& error) {
                report(written[i]->GetPath(), error.what());
                continue;
            }
            if (!reports[i].empty()) CCliPlatform::WriteStandardError(ErrorText(reports[i]));
            folders.emplace(written[i]->GetFolder(), written[i].get());
        }
        for (const auto& folder : folders) {
            try {
                folder.second->FlushFolder();
            } catch (const std::exception& error) {
                CCliPlatform::WriteStandardError(ErrorText(error.what()));
                anyFailed = true;
            }
        }
    }
    return anyFailed ? CCliError::kFailure : 0;
}

void CCliApp::WriteDocument(const CliOptions& options, const Selection& selection, const std::string& added,
                            const Sink& write) {
    const std::string& text = selection.document->GetText();
    const std::size_t begin = selection.document->StartOf(selection.first);
    const std::size_t end = selection.document->StartOf(selection.last + 1);
    write(text.data(), begin);
    const std::string lineEnd =
        LineEndFor(options, selection.text, selection.document.get(), selection.first);
    const std::string before = LineEndBefore(selection.document.get(), selection.first, lineEnd, added);
    write(before.data(), before.size());
    WriteWithLineEnds(added, lineEnd, write);
    // A comment goes in front of the selection; a template takes its place.
    if (options.IsCommentCommand()) write(text.data() + begin, end - begin);
    write(text.data() + end, text.size() - end);
}

void CCliApp::WriteRewrittenDocument(const Rewrite& rewrite, const Selection& selection, const Sink& write) {
    const std::string& text = selection.document->GetText();
    write(text.data(), rewrite.begin);
    write(rewrite.written.data(), rewrite.written.size());
    write(text.data() + rewrite.end, text.size() - rewrite.end);
}
