#pragma once
// What a comment or template command writes: the added text with the line
// ends it is to have, in front of the selection (a comment) or in its place
// (a template); or the document with a comment written again in its place.
#include <cstddef>
#include <functional>
#include <string>

#include "cli/CCommentRewriter.h"

struct CliOptions;
class CDocumentLines;
class CSelection;

class CDocumentOutput {
public:
    // Where the new text of a whole document goes: the file of --in-place, or standard output.
    using Sink = std::function<void(const char* bytes, std::size_t size)>;
    static void ToStandardOutput(const char* bytes, std::size_t size);

    // Standard output gets the added text and, after a comment, the
    // selection; with a FILE operand, the whole document.
    static void WriteAdded(const CliOptions& options, const CSelection& selection, const std::string& added);
    // The new text of one document, in pieces: the lines before, the added
    // text with its line ends, the selection after a comment, the lines after.
    static void WriteDocument(const CliOptions& options, const CSelection& selection,
                              const std::string& added, const Sink& write);
    // Standard output gets the selection with the comment written again in
    // its place, or after the comment above it.
    static void WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection);
    // The document with the comment written again in its place.
    static void WriteRewrittenDocument(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection,
                                       const Sink& write);

    // The line end the added text gets; empty to keep the templates' own. By
    // default it is the selection's, else that of the document's lines next
    // to it: a comment written in front of LF lines has LF lines too.
    static std::string LineEndFor(const CliOptions& options, const CSelection& selection);
    // Text put in at the end of a document whose last line has no line end
    // would run on into that line unless it begins with a line end: what it
    // gets first (empty where it needs nothing).
    static std::string LineEndBefore(const CSelection& selection, const std::string& lineEnd,
                                     const std::string& added);
};
