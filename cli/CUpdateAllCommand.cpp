/*
 * Brings the stale comments of a whole tree up to date in two phases. Run first checks the files
 * in parallel and notes which have findings, then updates those one after another, as questions
 * may have to be asked. For each, UpdateFile reads the file again, lets Updated build the new text
 * in memory, and writes it or, in a dry run, prints a diff. The counts gathered on the way make up
 * the summary, and comments left, failed files and unreadable input decide the exit code.
 */
#include "cli/CUpdateAllCommand.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "check/CCommentCheck.h"
#include "cli/CAnswerBook.h"
#include "cli/CCheckCommand.h"
#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/COrderedJobs.h"
#include "cli/CInPlaceDocument.h"
#include "cli/CTreeChecks.h"
#include "cli/CTreeInputs.h"
#include "cli/CUnifiedDiff.h"
#include "cli/Messages.h"
#include "macros/ArgumentList.h"

namespace {

using messages::Counted;
using messages::Quoted;
using messages::Tell;

std::vector<std::string> NamesOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> names;
    for (const std::string& argument : arguments) names.push_back(arglist::IdentifierOf(argument));
    return names;
}

int LineCount(const std::string& text) {
    // "a", line feed, "b" counts as two lines with or without a feed at the end; an empty text
    // counts as none.
    const int feeds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() == '\n' ? feeds : feeds + 1;
}

// Before the first question about a comment on the terminal, what it is about.
class CHeadedPrompt : public IUserPrompt {
public:
    CHeadedPrompt(CCliPrompt& prompt, std::string heading)
        : m_prompt(prompt), m_heading(std::move(heading)) {}
    std::string AskUser(const std::string& label) override {
        // The heading is told only if a question can be asked, and is cleared by the first call
        // either way, so it appears at most once for each comment.
        if (!m_heading.empty() && m_prompt.CanAsk()) Tell(m_heading);
        m_heading.clear();
        return m_prompt.AskUser(label);
    }

private:
    CCliPrompt& m_prompt;
    std::string m_heading;
};

// The prompts left without an answer, a new argument's by its name.
std::vector<std::string> Unanswered(const std::vector<std::string>& prompts,
                                    const std::vector<std::string>& added) {
    std::vector<std::string> named;
    // A prompt is traced back to an argument by making the prompt text of each added argument and
    // comparing. One that matches none keeps its own text as its name.
    for (const std::string& prompt : prompts) {
        std::string name = prompt;
        for (const std::string& argument : added) {
            if (arglist::PromptTextFor(argument) == prompt) name = arglist::IdentifierOf(argument);
        }
        named.push_back(name);
    }
    return named;
}

}  // namespace

CUpdateAllCommand::CUpdateAllCommand(const CliOptions& options, const CTreeInputs& inputs,
                                     CTreeChecks& checks)
    : m_options(options), m_inputs(inputs), m_checks(checks) {}

int CUpdateAllCommand::Run(const CliOptions& options) {
    const CTreeInputs inputs(options);
    std::size_t unreadable = 0;
    // A path that could not be walked does not stop the run, but it is counted and decides the
    // exit code at the end.
    for (const std::string& failure : inputs.WalkFailures()) {
        Tell("cannot read " + failure);
        ++unreadable;
    }
    // Which files have stale comments, read in parallel.
    const std::vector<std::string>& files = inputs.Files();
    CTreeChecks checks(inputs, inputs.Jobs());
    std::vector<std::string> stale;
    // The first function uses the check of its own worker and changes nothing shared here;
    // unreadable and stale are changed in the second alone.
    COrderedJobs<CCheckCommand::Outcome>::Run(
        files.size(), inputs.Jobs(),
        [&](unsigned worker, std::size_t i) {
            return CCheckCommand::CheckFile(checks.For(worker, files[i]), inputs, files[i], false);
        },
        [&](std::size_t i, CCheckCommand::Outcome& outcome) {
            if (!CCheckCommand::TellUnchecked(files[i], outcome)) {
                // The file was not checked, so it cannot become stale. Only the two statuses below
                // count as unreadable; another one leaves the exit code alone.
                const CCheckCommand::Outcome::Status status = outcome.status;
                if (status == CCheckCommand::Outcome::Status::Unreadable ||
                    status == CCheckCommand::Outcome::Status::Failed)
                    ++unreadable;
            } else if (!outcome.findings.empty()) {
                stale.push_back(files[i]);
            }
        });

    CUpdateAllCommand command(options, inputs, checks);
    std::size_t failed = 0;
    // A file that fails is counted and the next one is still tried.
    for (const std::string& path : stale) {
        if (!command.UpdateFile(path)) ++failed;
    }
    const bool dry = options.tree.dryRun;
    std::string summary = std::string(dry ? "would update " : "updated ") +
                          Counted(command.m_updated, "comment", "comments") + " in " +
                          Counted(command.m_files, "file", "files");
    if (command.m_left > 0)
        summary += "; " + Counted(command.m_left, "comment left as it was", "comments left as they were");
    if (failed > 0) summary += "; " + Counted(failed, "file", "files") + " could not be written";
    Tell(summary);
    // Unreadable input outranks the rest, even when the updates went through. Otherwise 1 means
    // that a comment was left or a file failed, and 0 that neither happened, so a dry run with
    // comments to update can still end in 0.
    if (unreadable > 0) return CCliError::kUnreadable;
    return command.m_left > 0 || failed > 0 ? 1 : 0;
}

// False means that the file failed and the user was told; a file that needed no change gives true.
bool CUpdateAllCommand::UpdateFile(const std::string& path) {
    std::unique_ptr<CInPlaceDocument> document;
    std::string text;
    try {
        // A dry run takes the text by the shared reader and makes no CInPlaceDocument, so the
        // steps that write have nothing to work on.
        if (m_options.tree.dryRun) {
            std::string reason;
            if (CTreeInputs::Read(path, text, reason) != CTreeInputs::Reading::Text)
                throw CCliError::Failure("cannot read '" + path + "': " + reason);
        } else {
            InPlacePolicy policy;
            policy.allowNewOwner = m_options.allowNewOwner;
            policy.breakHardLinks = m_options.breakHardLinks;
            // The document is made before any question is asked and kept until the commit, so that
            // CheckUnchanged can compare the file with what was read here.
            document = std::make_unique<CInPlaceDocument>(path, policy);
            text = document->TakeText();
        }
        const std::size_t updatedBefore = m_updated;
        const std::string updated = Updated(path, text);
        if (updated == text) return true;
        if (m_options.tree.dryRun) {
            CCliPlatform::WriteStandardOutput(CUnifiedDiff::Of(path, text, updated));
        } else {
            // The prompts may have waited long: what was checked is checked again.
            document->CheckUnchanged();
            // Keep this order: the text is written, finished and flushed before Commit, and the
            // folder is flushed after it. An exception at one step skips those that follow and is
            // told below as a failed file.
            document->Write(updated);
            document->Finish();
            document->Flush();
            document->Commit();
            document->FlushFolder();
        }
        if (m_updated > updatedBefore) ++m_files;
        return true;
    } catch (const std::exception& error) {
        // A message that already has the path in quotes is told as it is; otherwise the path is
        // put in front, so that the user sees which file failed.
        const std::string message = error.what();
        Tell(message.find("'" + path + "'") != std::string::npos ? message : "'" + path + "': " + message);
        return false;
    }
}

std::string CUpdateAllCommand::Updated(const std::string& path, const std::string& text) {
    const DocumentNames names = m_inputs.NamesOf(path);
    // Updates run one at a time after the parallel phase, so the check of worker 0 serves them
    // all, and is built here only for a language that worker has not met.
    CCommentCheck& check = m_checks.For(0, path);
    const std::vector<TextComment> comments = check.Comments(text, names);
    const std::vector<StaleComment> stale = check.Stale(text, names, comments);
    const bool dry = m_options.tree.dryRun;
    std::string updated;
    std::vector<std::string> told;  // once the file is written
    std::size_t copied = 0;
    int shift = 0;  // lines the comments written so far added
    for (const StaleComment& comment : stale) {
        const FoundComment& found = comment.comment.found;
        std::string what = found.source.Describe();
        if (!comment.finding.function.empty()) what += " of '" + comment.finding.function + "'";
        // These are lines of the text as it was read. The report of an update further down gives
        // the lines of the new text instead.
        const std::string lines = " (lines " + std::to_string(comment.finding.line) + "-" +
                                  std::to_string(comment.finding.endLine) + ")";
        // Decided before the prompt is made, so no question is asked about a comment that will be
        // left. It counts in m_left, which keeps the exit code from being 0.
        if (!comment.gone.empty() && !m_options.settings.update.dropRemoved) {
            Tell("'" + path + "': left the " + what + lines + " as it is: the declaration no longer has " +
                 Quoted(NamesOf(comment.gone)) + ", whose description" +
                 (comment.gone.size() == 1 ? "" : "s") + " an update would drop; --drop-removed drops " +
                 (comment.gone.size() == 1 ? "it" : "them"));
            ++m_left;
            continue;
        }
        // What is new is asked for this comment alone, and not at all in a dry run.
        CAnswerBook noAnswers;
        CCliPrompt prompt(noAnswers, m_options.settings.answers, !m_options.noInput && !dry);
        CHeadedPrompt headed(
            prompt, path + ":" + std::to_string(comment.finding.line) + ": " + comment.finding.message);
        // Rewrite has to run before the strict test, since its questions show what has no answer.
        // In strict mode a text with gaps is then thrown away and the old comment stays.
        const std::string written = check.Rewrite(comment, names, &headed, CCommentUpdate::GivenAnswers());
        const std::vector<std::string> unanswered = Unanswered(prompt.GetUnanswered(), comment.added);
        if (!unanswered.empty() && m_options.settings.answers.strict) {
            Tell("'" + path + "': left the " + what + lines + " as it is: no answer to " +
                 Quoted(unanswered));
            ++m_left;
            continue;
        }
        // Copies the stretch since the last rewritten comment, then puts the new text in place of
        // the old. With copied at 40 and a comment from 100 to 160, 60 characters are copied and
        // copied becomes 160. This relies on the stale comments coming in text order without
        // overlap, as found.start must not lie before copied. A comment skipped above is carried
        // over with the next stretch.
        updated.append(text, copied, found.start - copied);
        updated += written;
        copied = found.End();
        const int first = comment.finding.line + shift;
        const int count = LineCount(written);
        shift += count - (comment.finding.endLine - comment.finding.line + 1);
        std::string report = std::string(dry ? "would update the " : "updated the ") + what + " (lines " +
                             std::to_string(first) + "-" + std::to_string(first + count - 1) + ")";
        if (!comment.gone.empty()) {
            report += "; the declaration no longer has " + Quoted(NamesOf(comment.gone)) +
                      ", whose description" + (comment.gone.size() == 1 ? " was" : "s were") + " dropped";
        }
        if (!unanswered.empty())
            report += "; nothing answered for " + Quoted(unanswered) + ", whose description is left empty";
        told.push_back("'" + path + "': " + report);
        ++m_updated;
    }
    // Nothing was rewritten, so the text goes back as it came, and UpdateFile sees from the equal
    // texts that there is nothing to write.
    if (told.empty()) return text;
    updated.append(text, copied, std::string::npos);
    // Told here, before the commit: a failed one is told after them, and nothing counts it updated.
    for (const std::string& message : told) Tell(message);
    return updated;
}
