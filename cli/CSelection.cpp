/*
 * Turns the command line into the text to work on. When the options name lines of a document, its
 * text is read and handed to OfDocument, which sets the stretch first to last, checks it against
 * the line count, moves it where needed and only then cuts out the text. Otherwise the selection
 * has no document, and its text comes from a file or standard input, or stays empty.
 */
#include "cli/CSelection.h"

#include <algorithm>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "declarations/CDeclarationReader.h"
#include "languages/CHeaderPlace.h"

namespace {

// A file comment, or an update that may find one, at line 1: the place the
// language gives a file comment.
bool IsAtTheTop(const CliOptions& options) {
    if (options.command == CliCommand::FileComment) return true;
    // An update given no kind may meet a file comment too, so it counts as one here.
    return options.command == CliCommand::Update &&
           (options.updateKind == CliCommand::None || options.updateKind == CliCommand::FileComment);
}

}  // namespace

CSelection CSelection::Read(const CliOptions& options) {
    if (options.TakesDocumentLines()) {
        // An editor's buffer may differ from its file, or have none.
        const std::string& source = options.documentText.empty() ? options.document : options.documentText;
        // The text may come from another file than the path: the path still names the document in
        // messages and settles its language.
        return OfDocument(options, options.document.empty() ? source : options.document,
                          CCliPlatform::ReadNamedFile(source, "document"));
    }
    CSelection selection;
    if (!options.selectionFile.empty()) {
        selection.text = CCliPlatform::ReadNamedFile(options.selectionFile, "selection file");
    } else if (options.document != "-" && !CCliPlatform::StandardInputIsTerminal()) {
        // Answers from standard input leave the selection empty.
        bool answersTakeInput = false;
        // Standard input can be read only once, so an answers file of \"-\" keeps it for the
        // answers.
        for (const std::string& file : options.answerFiles) answersTakeInput |= file == "-";
        if (!answersTakeInput) selection.text = CCliPlatform::ReadStandardInput();
    }
    return selection;
}

CSelection CSelection::OfDocument(const CliOptions& options, const std::string& path,
                                  std::string documentText) {
    CSelection selection;
    selection.first = options.HasLines() ? options.firstLine : options.atLine;
    selection.last = options.HasLines() ? options.lastLine : options.atLine - 1;
    selection.document = std::make_unique<CDocumentLines>(std::move(documentText));
    const int lineCount = selection.document->GetLineCount();
    const std::string lines = std::to_string(lineCount) + " lines";
    if (options.HasLines() && selection.last > lineCount) {
        throw CCliError::Failure("lines " + std::to_string(options.firstLine) + "-" +
                                 std::to_string(options.lastLine) + " lie beyond the end of '" + path +
                                 "', which has " + lines);
    }
    // One line past the last is allowed, since it means the end: with 10 lines, --at 11 passes and
    // --at 12 is refused.
    if (options.HasInsertionPoint() && selection.first > lineCount + 1) {
        throw CCliError::Failure("--at " + std::to_string(selection.first) + " lies beyond the end of '" +
                                 path + "', which has " + lines + "; --at " + std::to_string(lineCount + 1) +
                                 " is its end");
    }
    if (options.HasInsertionPoint() && selection.first == 1 && IsAtTheTop(options)) {
        const CHeaderPlace::Place top =
            CHeaderPlace::Of(selection.document->GetText(), options.LanguageFor(path));
        if (top.unended && options.command == CliCommand::FileComment) {
            throw CCliError::Failure(
                "'" + path + "' ends in its line " + std::to_string(top.lines) +
                ", which must stay in front of a file comment; give it a line end first");
        }
        if (!top.unended) {
            selection.first = top.lines + 1;
            selection.last = top.lines;
        }
    }
    if (options.HasDeclaration()) {
        if (options.declarationLine > lineCount) {
            throw CCliError::Failure("--declaration " + std::to_string(options.declarationLine) +
                                     " lies beyond the end of '" + path + "', which has " + lines);
        }
        const LineSpan found = CDeclarationReader(options.DeclarationSyntaxFor(path))
                                   .LinesAt(selection.document->GetText(), options.declarationLine);
        selection.first = found.first;
        selection.last = found.last;
    }
    selection.text = selection.document->GetLines(selection.first, selection.last);
    const std::string& text = selection.document->GetText();
    // The mark is cut from the text and counted in skipped, so Begin() points behind it. With --at
    // 1 the text is empty and loses nothing, but skipped is still 3, which keeps an insertion
    // after the mark.
    if (selection.first == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        selection.skipped = 3;
        selection.text.erase(0, std::min<std::size_t>(3, selection.text.size()));
    }
    return selection;
}
