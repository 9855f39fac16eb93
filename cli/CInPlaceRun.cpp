/*
 * Edits the documents of a run in place, batch by batch. Edit works out each new text and puts it
 * in a temporary file, TellLeftOver gives the warnings that are due and may drop the batch, and
 * Commit flushes the files together and then renames them one by one. A document that fails is
 * reported and noted in m_anyFailed, which sets the exit code, while the others go on. With
 * replies given or under strict, a rehearsal over all documents comes first.
 */
#include "cli/CInPlaceRun.h"

#include <map>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CCommentCommand.h"
#include "cli/CDocumentOutput.h"
#include "cli/CSelection.h"
#include "cli/CWarnings.h"
#include "cli/Messages.h"

namespace {

// Documents whose new texts are written before the disk is waited for once
// for all of them: as many as the open files allowed (each holds one
// meanwhile), so that a run over thousands of files waits a few times only.
std::size_t BatchSize() {
    const std::size_t allowed = CCliPlatform::OpenFilesAllowed();
    const std::size_t kept = 64;  // for the stores and the terminal
    // With 512 files allowed and one held for each document, a batch is 448; with 128 or fewer
    // allowed, documents go one at a time.
    return allowed > 2 * kept ? std::min<std::size_t>((allowed - kept) / CInPlaceDocument::kFilesHeld, 16384)
                              : 1;
}

CDocumentOutput::Sink IntoDocument(CInPlaceDocument& document) {
    // The sink holds a reference, so the document must outlive it.
    return [&document](const char* bytes, std::size_t size) { document.Write(bytes, size); };
}

}  // namespace

CInPlaceRun::CInPlaceRun(const CliOptions& options, CWarnings& warnings, CCommentCommand& command)
    : m_options(options), m_warnings(warnings), m_command(command), m_paths(options.InPlaceDocuments()) {
    m_policy.allowNewOwner = options.allowNewOwner;
    m_policy.breakHardLinks = options.breakHardLinks;
}

int CInPlaceRun::Run(CCliPrompt& prompt, CAnswerBook& answers, const std::string& templateText) {
    // Rehearsed before the first batch, because a committed batch is not taken back. TellLeftOver
    // also reads this flag and then leaves out its warning of unanswered prompts.
    m_rehearsed = !answers.IsEmpty() || m_options.settings.answers.strict;
    if (m_rehearsed) {
        CRehearsal::Check(
            m_options, m_warnings, answers, prompt,
            [&](CCliPrompt& rehearsal, CRehearsal::Met& met) { Rehearse(rehearsal, met, templateText); });
    }
    const std::size_t batchSize = m_paths.size() > 1 ? BatchSize() : 1;
    // 1000 documents in batches of 448 run as 0 to 448, 448 to 896 and 896 to 1000, the end not
    // included.
    for (std::size_t start = 0; start < m_paths.size(); start += batchSize) {
        const std::size_t end = std::min(m_paths.size(), start + batchSize);
        std::vector<Written> batch = Edit(start, end, prompt, templateText);
        // Must stay between the two: it can empty the batch while nothing of it has been renamed
        // yet.
        TellLeftOver(end == m_paths.size(), prompt, batch);
        Commit(batch);
    }
    return m_anyFailed ? CCliError::kFailure : 0;
}

// Works out every change without calling Write, so no temporary file is made. A failure is
// collected in met and the next document is still tried.
void CInPlaceRun::Rehearse(CCliPrompt& rehearsal, CRehearsal::Met& met, const std::string& templateText) {
    for (const std::string& path : m_paths) {
        try {
            // Checked as the run checks it, so that one it would refuse is refused alone.
            const CSelection selection =
                CSelection::OfDocument(m_options, path, CInPlaceDocument(path, m_policy).TakeText());
            m_command.ChangeOf(rehearsal, selection, path, templateText);
            ++met.lookedAt;
        } catch (const std::exception& error) {
            met.failures.push_back(m_paths.size() > 1 ? messages::NamingDocument(error.what(), path)
                                                      : error.what());
        }
    }
}

std::vector<CInPlaceRun::Written> CInPlaceRun::Edit(std::size_t start, std::size_t end, CCliPrompt& prompt,
                                                    const std::string& templateText) {
    std::vector<Written> batch;
    for (std::size_t at = start; at < end; ++at) {
        try {
            Written written;
            // False means there is nothing to change, so the document never enters the batch.
            if (EditOne(at, prompt, templateText, written)) batch.push_back(std::move(written));
        } catch (const std::exception& error) {
            Fail(m_paths[at], error.what());
        }
    }
    // When ChangeOf throws, EditOne does not reach its own reset, so the warnings would keep
    // naming that document.
    m_warnings.About(std::string());
    return batch;
}

// On true, written holds a document whose temporary file is complete and waits for Commit. On a
// throw the document is destroyed here, and its temporary file with it.
bool CInPlaceRun::EditOne(std::size_t at, CCliPrompt& prompt, const std::string& templateText,
                          Written& written) {
    const std::string& path = m_paths[at];
    auto document = std::make_unique<CInPlaceDocument>(path, m_policy);
    const CSelection selection = CSelection::OfDocument(m_options, path, document->TakeText());
    if (m_paths.size() > 1) m_warnings.About(path);
    const CCommentCommand::Change change = m_command.ChangeOf(prompt, selection, path, templateText);
    m_warnings.About(std::string());
    const CCommentRewriter::Rewrite& rewrite = change.rewrite;
    if (rewrite.found) {
        const std::string before =
            selection.document->GetText().substr(rewrite.begin, rewrite.end - rewrite.begin);
        // An equal text is only told about; the file is not replaced and keeps its time and its
        // hard links.
        if (rewrite.written == before) {
            CCommentRewriter::Tell(rewrite, selection, path, before);
            return false;
        }
        document->CheckUnchanged();
        CDocumentOutput::WriteRewrittenDocument(rewrite, selection, IntoDocument(*document));
        written.report = CCommentRewriter::Report(rewrite, selection, path, before);
    } else {
        // The prompts may have waited long: whatever was checked before them is checked again.
        document->CheckUnchanged();
        CDocumentOutput::WriteDocument(m_options, selection, change.added, IntoDocument(*document));
        // For other commands the report stays empty, and Commit then tells nothing for the
        // document.
        if (m_options.command == CliCommand::FileComment)
            written.report =
                "'" + path + "': added the file comment at line " + std::to_string(selection.first);
    }
    document->Finish();
    written.document = std::move(document);
    return true;
}

void CInPlaceRun::TellLeftOver(bool last, const CCliPrompt& prompt, std::vector<Written>& batch) {
    const std::vector<std::string>& unanswered = prompt.GetEverUnanswered();
    // Tells only what is new since the last batch: with 3 told and 5 in the list, entries 3 and 4
    // are named. This relies on the list growing at its end only.
    if (!m_rehearsed && m_options.noInput && unanswered.size() > m_toldUnanswered) {
        m_warnings.Warn(messages::LeftUnanswered(std::vector<std::string>(
            unanswered.begin() + static_cast<std::ptrdiff_t>(m_toldUnanswered), unanswered.end())));
        m_toldUnanswered = unanswered.size();
    }
    // A reply may be for any document of the run, so the replies that none
    // took are known after the last.
    if (!last) return;
    m_warnings.Forget();
    m_warnings.WarnOfUnusedReplies(prompt);
    if (m_warnings.IsStrict() && m_warnings.Warned()) {
        m_anyFailed = true;
        // Destroying the documents deletes their temporary files, so this last batch leaves its
        // originals as they were; earlier batches are already committed.
        batch.clear();
    }
}

void CInPlaceRun::Commit(std::vector<Written>& batch) {
    std::vector<CInPlaceDocument*> flushing;
    for (const Written& written : batch) flushing.push_back(written.document.get());
    // The results go by index, one for each document of the batch, with an empty string for
    // success. All flushes come before the first rename.
    const std::vector<std::string> flushFailures = CInPlaceDocument::FlushAll(flushing);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (flushFailures[i].empty()) continue;
        Fail(batch[i].document->GetPath(), flushFailures[i]);
        // Deletes the temporary file but keeps the entry, so the indexes still match
        // flushFailures. The path has to be read before this.
        batch[i].document.reset();
    }
    // A folder is flushed once, through the first document written in it.
    std::map<std::string, CInPlaceDocument*> folders;
    for (Written& written : batch) {
        if (!written.document) continue;
        try {
            written.document->Commit();
        } catch (const std::exception& error) {
            Fail(written.document->GetPath(), error.what());
            continue;
        }
        // Told only now, since until the rename succeeds the document still has its old text.
        if (!written.report.empty()) messages::Tell(written.report);
        // emplace keeps the first document of a folder and ignores later ones. The pointers stay
        // good because the batch outlives the map.
        folders.emplace(written.document->GetFolder(), written.document.get());
    }
    for (const auto& folder : folders) {
        try {
            folder.second->FlushFolder();
        } catch (const std::exception& error) {
            // The renames are done by now, so a failure here changes the exit code but takes no
            // document back.
            messages::Tell(error.what());
            m_anyFailed = true;
        }
    }
}

void CInPlaceRun::Fail(const std::string& path, const std::string& message) {
    // Without a message it was told already (the warnings of a --strict run).
    if (!message.empty())
        messages::Tell(m_paths.size() > 1 ? messages::NamingDocument(message, path) : message);
    m_anyFailed = true;
}
