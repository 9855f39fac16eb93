#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cli/CDocumentLines.h"

struct CliOptions;
class CCliPrompt;
class CInPlaceDocument;
class CMacroExpander;

// The program: reads the command line, runs the command through the add-in's
// template store and expansion engine, and writes the result.
class CCliApp {
public:
    // args without the program name; returns the exit status. Errors go to
    // standard error as "tavelin: message".
    int Run(const std::vector<std::string>& args);

private:
    // What a comment or template command works on.
    struct Selection {
        std::string text;
        // With --lines or --at: the document, and the stretch of it that is
        // the selection, lines first to last (with --at the empty one at the
        // start of line first, last being first - 1).
        std::unique_ptr<CDocumentLines> document;
        int first = 0;
        int last = 0;
    };

    // Returns the exit status.
    static int Execute(const CliOptions& options);

    // The steps of a comment or template command, in the order they run; each
    // throws CCliError, and nothing is written before the last.
    static Selection ReadSelection(const CliOptions& options);
    // The lines of --lines or --at in the document's text, checked against its length.
    static Selection SelectLines(const CliOptions& options, const std::string& path,
                                 std::string documentText);
    // The text the command adds, with its prompts answered; documentPath
    // gives $FILENAME$ and $FILENAMEWPATH$.
    static std::string Expand(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                              std::string templateText, const std::string& selection,
                              const std::string& documentPath);
    // Standard output gets the added text, with the line ends it is to have,
    // and after a comment the selection.
    static void WriteOutput(const CliOptions& options, const Selection& selection, const std::string& added);

    // --in-place: each document in turn, in batches that share the waits for
    // the disk; returns the exit status, 1 when any document failed.
    static int EditInPlace(const CliOptions& options, CMacroExpander& expander, CCliPrompt& prompt,
                           std::string templateText);
    // The new text of one document, in pieces: the lines before, the added
    // text with the document's line ends, the selection after a comment, the
    // lines after.
    static void WriteInto(CInPlaceDocument& document, const CliOptions& options, const Selection& selection,
                          const std::string& added);
};
