#pragma once
#include <memory>
#include <string>

#include "cli/CDocumentLines.h"

struct CliOptions;

// What a comment or template command works on: the selected text and, with
// --lines, --at or --declaration, the document and the stretch of it that is
// the selection, lines first to last (with --at the empty one at the start of
// line first, last being first - 1).
class CSelection {
public:
    std::string text;
    std::unique_ptr<CDocumentLines> document;
    int first = 0;
    int last = 0;
    // The bytes of line first in front of the selection: a byte order mark
    // at the start of the document, which stays first.
    std::size_t skipped = 0;

    // The text a comment is looked for in: the document's, else the selection.
    const std::string& Surroundings() const { return document ? document->GetText() : text; }
    // Where the selection starts in it.
    std::size_t Begin() const { return document ? document->StartOf(first) + skipped : 0; }

    // The command line's: the lines of the document, a selection file, or
    // standard input (unless the answers take it).
    static CSelection Read(const CliOptions& options);
    // The lines of --lines, --at or --declaration in the document's text,
    // checked against its length; path names it in the messages.
    static CSelection OfDocument(const CliOptions& options, const std::string& path,
                                 std::string documentText);
};
