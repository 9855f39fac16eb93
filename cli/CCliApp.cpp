#include "cli/CCliApp.h"

#include <memory>

#include "cli/CAnswerBook.h"
#include "cli/CCliError.h"
#include "cli/CCliHostTexts.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CDocumentLines.h"
#include "cli/CInitCommand.h"
#include "cli/CTextSources.h"
#include "macros/CFixedClock.h"
#include "fileio/CFileAccess.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

#ifndef TAVELIN_VERSION
#define TAVELIN_VERSION "unknown"
#endif

namespace {

// One list entry a line: line breaks inside a name or value are shown, not
// kept, and a backslash is doubled so that "\n" cannot be taken for one.
std::string ListEntry(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string ReadNamedFile(const std::string& path, const std::string& what) {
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

void ListTemplates(const CTextSources& sources) {
    CTemplateFile templates;
    sources.LoadTemplates(templates);
    std::string listing;
    for (const std::string& name : templates.GetTemplateNames()) listing += ListEntry(name) + "\n";
    CCliPlatform::WriteStandardOutput(listing);
}

void ListMacros(const CTextSources& sources) {
    CMacroExpander expander;
    sources.LoadMacros(expander);
    const std::vector<std::string>& names = expander.GetMacroNames();
    const std::vector<std::string>& values = expander.GetMacroValues();
    std::string listing;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        listing += ListEntry(names[i]) + " = " + ListEntry(values[i]) + "\n";
    }
    CCliPlatform::WriteStandardOutput(listing);
}

// The extra template of that name; the first one when the file has it twice,
// as the add-in gives both entries the first one's body.
std::string TemplateBody(const CTemplateFile& templates, const std::string& name, const std::string& path) {
    const std::vector<std::string>& names = templates.GetTemplateNames();
    const std::vector<std::string>& bodies = templates.GetTemplateBodies();
    for (std::size_t i = 0; i < names.size() && i < bodies.size(); ++i) {
        if (names[i] == name) return bodies[i];
    }
    throw CCliError::Failure("no template named '" + name + "' in '" + path + "'");
}

std::string TemplateText(const CliOptions& options, const CTemplateFile& templates,
                         const std::string& templatesPath) {
    switch (options.command) {
        case CliCommand::FileComment: return templates.GetFileComment();
        case CliCommand::FunctionComment: return templates.GetFunctionComment();
        case CliCommand::ChangeLogComment: return templates.GetChangeLogComment();
        default: return TemplateBody(templates, options.templateName, templatesPath);
    }
}

// The line end the added text gets; empty to keep the templates' own.
std::string LineEndFor(const CliOptions& options, const CDocumentLines* document, int line) {
    switch (options.lineEnds) {
        case LineEndChoice::Lf: return "\n";
        case LineEndChoice::CrLf: return "\r\n";
        case LineEndChoice::Keep: return std::string();
        case LineEndChoice::Default: break;
    }
    if (!options.inPlace || !document) return std::string();
    return document->GetLineEndNear(line);
}

CAnswerBook CollectAnswers(const CliOptions& options) {
    CAnswerBook answers;
    for (const std::string& file : options.answerFiles) {
        const int badLine = answers.AddLines(ReadNamedFile(file, "answers file"));
        if (badLine != 0) {
            throw CCliError::Failure("answers file '" + file + "', line " + std::to_string(badLine) +
                                     ": expected PROMPT=ANSWER");
        }
    }
    // The command line comes last, so its answers win.
    for (const std::string& entry : options.answers) answers.Add(entry);
    return answers;
}

}  // namespace

int CCliApp::Run(const std::vector<std::string>& args) {
    try {
        const CliOptions options = CCommandLine::Parse(args);
        if (options.help) {
            CCliPlatform::WriteStandardOutput(CCommandLine::kUsage);
        } else if (options.version) {
            CCliPlatform::WriteStandardOutput("tavelin " TAVELIN_VERSION "\n");
        } else {
            Execute(options);
        }
        return 0;
    } catch (const CCliError& error) {
        std::string message = std::string("tavelin: ") + error.what() + "\n";
        if (error.GetCode() == CCliError::kUsage) {
            message += "Try 'tavelin --help' for more information.\n";
        }
        CCliPlatform::WriteStandardError(message);
        return error.GetCode();
    } catch (const std::exception& error) {
        CCliPlatform::WriteStandardError(std::string("tavelin: ") + error.what() + "\n");
        return CCliError::kFailure;
    }
}

void CCliApp::Execute(const CliOptions& options) {
    // Before the sources: init makes the folder that they would miss.
    if (options.command == CliCommand::Init) return CInitCommand::Run();
    const CTextSources sources(options);
    if (options.command == CliCommand::ListTemplates) return ListTemplates(sources);
    if (options.command == CliCommand::ListMacros) return ListMacros(sources);

    // The stores and the template first: an unknown template name is told
    // before the document is read or anyone is asked anything.
    CTemplateFile templates;
    sources.LoadTemplates(templates);
    CMacroExpander expander;
    sources.LoadMacros(expander);
    const std::string templateText = TemplateText(options, templates, sources.GetTemplatesPath());

    const Selection selection = ReadSelection(options);
    CheckWritable(options);
    const std::string added = Expand(options, expander, templateText, selection.text);
    WriteOutput(options, selection, added);
}

CCliApp::Selection CCliApp::ReadSelection(const CliOptions& options) {
    Selection selection;
    if (!options.HasLines() && !options.HasInsertionPoint()) {
        if (!options.selectionFile.empty()) {
            selection.text = ReadNamedFile(options.selectionFile, "selection file");
        } else if (!CCliPlatform::StandardInputIsTerminal()) {
            selection.text = CCliPlatform::ReadStandardInput();
        }
        return selection;
    }

    selection.first = options.HasLines() ? options.firstLine : options.atLine;
    selection.last = options.HasLines() ? options.lastLine : options.atLine - 1;
    // The document is read twice: now, and before it is replaced, to see that it stayed.
    if (options.inPlace && CCliPlatform::IsSpecialFile(options.document)) {
        throw CCliError::Failure("'" + options.document + "' is not a regular file");
    }
    selection.documentText = ReadNamedFile(options.document, "document");
    selection.document = std::make_unique<CDocumentLines>(selection.documentText);
    const int lineCount = selection.document->GetLineCount();
    if (options.HasLines() && selection.last > lineCount) {
        throw CCliError::Failure("lines " + RangeText(options) + " lie beyond the end of '" +
                                 options.document + "', which has " + std::to_string(lineCount) + " lines");
    }
    if (options.HasInsertionPoint() && selection.first > lineCount + 1) {
        throw CCliError::Failure("--at " + std::to_string(selection.first) + " lies beyond the end of '" +
                                 options.document + "', which has " + std::to_string(lineCount) +
                                 " lines; --at " + std::to_string(lineCount + 1) + " is its end");
    }
    selection.text = selection.document->GetLines(selection.first, selection.last);
    return selection;
}

void CCliApp::CheckWritable(const CliOptions& options) {
    if (!options.inPlace) return;
    if (CCliPlatform::IsReadOnly(options.document)) {
        throw CCliError::Failure("'" + options.document + "' is read-only");
    }
    std::string reason;
    if (!CCliPlatform::MayWrite(options.document, reason)) {
        throw CCliError::Failure("cannot write '" + options.document + "': " + reason);
    }
}

std::string CCliApp::Expand(const CliOptions& options, CMacroExpander& expander,
                            const std::string& templateText, const std::string& selection) {
    std::string documentName;
    std::string documentFullName;
    if (!options.document.empty()) {
        documentFullName = CFileAccess::AbsolutePath(options.document);
        documentName = CFileAccess::FileNameOf(documentFullName);
    }
    const CAnswerBook answers = CollectAnswers(options);
    CCliPrompt prompt(answers, !options.noInput);
    CCliHostTexts host(documentName, documentFullName, selection, options.project);
    std::unique_ptr<CFixedClock> clock;
    if (options.hasDate) clock = std::make_unique<CFixedClock>(options.date);
    expander.SetHostAccess(&host);
    expander.SetClock(clock.get());
    expander.SetUserPrompt(&prompt);

    std::string added;
    if (options.command == CliCommand::FunctionComment) {
        // The declaration is the raw selection, untrimmed.
        added =
            expander.Expand(expander.ExpandFunctionArguments(templateText, selection), PromptMode::InLines);
    } else {
        // Comment commands lay prompt answers into their lines; a template
        // replaces prompts plainly, as the add-in's template menu does.
        added = expander.Expand(templateText,
                                options.IsCommentCommand() ? PromptMode::InLines : PromptMode::Plain);
    }
    // The engine keeps no pointer beyond this step.
    expander.SetHostAccess(nullptr);
    expander.SetClock(nullptr);
    expander.SetUserPrompt(nullptr);

    if (options.strict && !prompt.GetUnanswered().empty()) {
        const bool one = prompt.GetUnanswered().size() == 1;
        throw CCliError::Failure(std::string("no answer to the prompt") + (one ? " " : "s ") +
                                 Quoted(prompt.GetUnanswered()) + "; give it with --answer or --answers");
    }
    return added;
}

void CCliApp::WriteOutput(const CliOptions& options, const Selection& selection, std::string added) {
    const std::string lineEnd = LineEndFor(options, selection.document.get(), selection.first);
    if (!lineEnd.empty()) added = CDocumentLines::ConvertLineEnds(added, lineEnd);

    // A comment goes in front of the selection; a template takes its place.
    const std::string output = options.IsCommentCommand() ? added + selection.text : added;
    if (!options.inPlace) return CCliPlatform::WriteStandardOutput(output);

    // The user may have saved the document from the editor while answering.
    if (ReadNamedFile(options.document, "document") != selection.documentText) {
        throw CCliError::Failure("'" + options.document +
                                 "' changed while tavelin ran; it was left as it is");
    }
    const std::string changed = selection.document->GetTextBefore(selection.first) + output +
                                selection.document->GetTextAfter(selection.last);
    CCliPlatform::ReplaceContents(options.document, changed);
}
