#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cli/CDocumentLines.h"

struct CliOptions;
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
        // With --lines or --at: the document as it was read, and the stretch of
        // it that is the selection, lines first to last (with --at the empty
        // one at the start of line first, last being first - 1).
        std::string documentText;
        std::unique_ptr<CDocumentLines> document;
        int first = 0;
        int last = 0;
    };

    void Execute(const CliOptions& options);

    // The steps of a comment or template command, in the order they run; each
    // throws CCliError, and nothing is written before the last.
    static Selection ReadSelection(const CliOptions& options);
    // Before anyone is asked anything: a document that --in-place may not change is refused.
    static void CheckWritable(const CliOptions& options);
    // The text the command adds, with its prompts answered.
    static std::string Expand(const CliOptions& options, CMacroExpander& expander,
                              const std::string& templateText, const std::string& selection);
    // Standard output, or with --in-place the document, gets the added text
    // with the line ends it is to have and, after a comment, the selection.
    static void WriteOutput(const CliOptions& options, const Selection& selection, std::string added);
};
