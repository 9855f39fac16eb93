#pragma once
// --in-place: each document in turn, in batches that share the waits for the
// disk. Every document is looked at before any is asked for or written, when
// answers are given to be checked or --strict needs every prompt answered; a
// prompt that --no-input alone leaves unanswered is told as the documents
// are, before the first is written. A document that fails is told and left
// as it was; the others are written.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli/CInPlaceDocument.h"
#include "cli/CRehearsal.h"

struct CliOptions;
class CAnswerBook;
class CCliPrompt;
class CCommentCommand;
class CWarnings;

class CInPlaceRun {
public:
    // The command makes each document's change; neither is owned.
    CInPlaceRun(const CliOptions& options, CWarnings& warnings, CCommentCommand& command);

    // Returns the exit status, 1 when any document failed.
    int Run(CCliPrompt& prompt, CAnswerBook& answers, const std::string& templateText);

private:
    // A document whose new text is whole, waiting for the disk, with what is
    // told once it has taken the document's place.
    struct Written {
        std::unique_ptr<CInPlaceDocument> document;
        std::string report;
    };

    void Rehearse(CCliPrompt& rehearsal, CRehearsal::Met& met, const std::string& templateText);
    // Documents [start, end): the new texts of those that change.
    std::vector<Written> Edit(std::size_t start, std::size_t end, CCliPrompt& prompt,
                              const std::string& templateText);
    // The document's new text beside it; false when it stays as it is.
    bool EditOne(std::size_t at, CCliPrompt& prompt, const std::string& templateText, Written& written);
    // After a batch: what --no-input left unanswered, and after the last the
    // replies that none took (under --strict that batch is then not written).
    void TellLeftOver(bool last, const CCliPrompt& prompt, std::vector<Written>& batch);
    // One wait for the disk for the whole batch, then each rename directly
    // after its last check, then the folders.
    void Commit(std::vector<Written>& batch);
    void Fail(const std::string& path, const std::string& message);

    const CliOptions& m_options;
    CWarnings& m_warnings;
    CCommentCommand& m_command;
    std::vector<std::string> m_paths;
    InPlacePolicy m_policy;
    bool m_rehearsed = false;
    std::size_t m_toldUnanswered = 0;
    bool m_anyFailed = false;
};
