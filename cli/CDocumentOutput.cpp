#include "cli/CDocumentOutput.h"

#include <algorithm>

#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "cli/CDocumentLines.h"
#include "cli/CSelection.h"
#include "text/TextOps.h"

namespace {

// Writes text with every line end made lineEnd (none changed when it is
// empty), a piece at a time, so that no converted copy of a large text is held.
void WriteWithLineEnds(const std::string& text, const std::string& lineEnd,
                       const CDocumentOutput::Sink& write) {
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

}  // namespace

void CDocumentOutput::ToStandardOutput(const char* bytes, std::size_t size) {
    CCliPlatform::WriteStandardOutput(bytes, size);
}

void CDocumentOutput::WriteAdded(const CliOptions& options, const CSelection& selection,
                                 const std::string& added) {
    if (options.printDocument) return WriteDocument(options, selection, added, ToStandardOutput);
    const std::string lineEnd = LineEndFor(options, selection);
    CCliPlatform::WriteStandardOutput(LineEndBefore(selection, lineEnd, added));
    WriteWithLineEnds(added, lineEnd, ToStandardOutput);
    // A comment goes in front of the selection; a template takes its place.
    if (options.IsCommentCommand()) CCliPlatform::WriteStandardOutput(selection.text);
}

void CDocumentOutput::WriteDocument(const CliOptions& options, const CSelection& selection,
                                    const std::string& added, const Sink& write) {
    const std::string& text = selection.document->GetText();
    const std::size_t begin = selection.Begin();
    const std::size_t end = begin + selection.text.size();
    write(text.data(), begin);
    const std::string lineEnd = LineEndFor(options, selection);
    const std::string before = LineEndBefore(selection, lineEnd, added);
    write(before.data(), before.size());
    WriteWithLineEnds(added, lineEnd, write);
    // A comment goes in front of the selection; a template takes its place.
    if (options.IsCommentCommand()) write(text.data() + begin, end - begin);
    write(text.data() + end, text.size() - end);
}

void CDocumentOutput::WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection) {
    const std::string& text = selection.Surroundings();
    const std::size_t end = selection.Begin() + selection.text.size();
    CCliPlatform::WriteStandardOutput(rewrite.written);
    if (rewrite.inSelection) {
        CCliPlatform::WriteStandardOutput(text.substr(rewrite.end, end - rewrite.end));
    } else {
        CCliPlatform::WriteStandardOutput(selection.text);
    }
}

void CDocumentOutput::WriteRewrittenDocument(const CCommentRewriter::Rewrite& rewrite,
                                             const CSelection& selection, const Sink& write) {
    const std::string& text = selection.document->GetText();
    write(text.data(), rewrite.begin);
    write(rewrite.written.data(), rewrite.written.size());
    write(text.data() + rewrite.end, text.size() - rewrite.end);
}

std::string CDocumentOutput::LineEndFor(const CliOptions& options, const CSelection& selection) {
    switch (options.settings.lineEnds) {
        case LineEndChoice::Lf: return "\n";
        case LineEndChoice::CrLf: return "\r\n";
        case LineEndChoice::Keep: return std::string();
        case LineEndChoice::Default: break;
    }
    if (selection.document) return selection.document->GetLineEndNear(selection.first);
    return text::FirstLineEndOf(selection.text);
}

std::string CDocumentOutput::LineEndBefore(const CSelection& selection, const std::string& lineEnd,
                                           const std::string& added) {
    // It gets the line end the text takes, else the document's, else the
    // text's, else a line feed (a template whose body starts on the marker's
    // line begins with none).
    const CDocumentLines* document = selection.document.get();
    if (!document || added.empty() || added[0] == '\n' || added.compare(0, 2, "\r\n") == 0)
        return std::string();
    const std::string& text = document->GetText();
    if (text.empty() || text.back() == '\n' || document->StartOf(selection.first) != text.size())
        return std::string();
    if (!lineEnd.empty()) return lineEnd;
    const char* own = text::FirstLineEndOf(text);
    if (*own == '\0') own = text::FirstLineEndOf(added);
    return *own == '\0' ? "\n" : own;
}
