/*
 * Checks the comments of a tree's files, or of one editor buffer, and turns what it finds into
 * output lines, a summary and an exit status. For a tree, COrderedJobs runs CheckFile on its
 * workers and hands each Outcome to the write lambda in Run, which prints and counts. A buffer
 * skips CheckFile but goes through the same FindingsOf and write, so both are judged and told
 * alike. Trouble with one file of a tree travels as an Outcome status instead of an exception, so
 * the other files are still checked.
 */
#include "cli/CCheckCommand.h"

#include <algorithm>
#include <memory>

#include "check/CCommentCheck.h"
#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "cli/CFindingFormat.h"
#include "cli/COrderedJobs.h"
#include "cli/CSourceKinds.h"
#include "cli/CTreeChecks.h"
#include "cli/CTreeInputs.h"
#include "cli/Messages.h"
#include "languages/SourceLanguage.h"

namespace {

using messages::Counted;
using messages::Tell;

// Functions without a comment are looked for in C and C++ alone.
bool LooksForMissing(const TreeOptions& tree, const std::string& path, const SourceLanguage& language) {
    if (language.name != "c" && language.name != "cpp") return false;
    switch (tree.missing) {
        case TreeOptions::Missing::None: return false;
        case TreeOptions::Missing::Headers: return CSourceKinds::IsHeader(path);
        case TreeOptions::Missing::All: return true;
    }
    // The switch has no default, so that a compiler can warn of an enumerator left out; this
    // return serves a value outside the enumeration.
    return false;
}

// What the run found, for its summary and exit status.
struct Totals {
    // Files whose check ran to its end; those passed over or unreadable are not among them.
    std::size_t checked = 0;
    std::size_t stale = 0;
    // Files with at least one stale comment; a file that only lacks function comments does not
    // count.
    std::size_t staleFiles = 0;
    std::size_t missing = 0;
    std::size_t passedOver = 0;
    // Also takes in the walk's own failures and the files whose check threw. One of them is enough
    // for the exit status kUnreadable.
    std::size_t unreadable = 0;
};

std::string Summary(const Totals& totals, bool missing) {
    std::string summary = Counted(totals.checked, "file", "files") + " checked: ";
    summary += totals.stale == 0 ? std::string("no stale comments")
                                 : Counted(totals.stale, "stale comment", "stale comments") + " in " +
                                       Counted(totals.staleFiles, "file", "files");
    if (missing)
        summary += ", " + Counted(totals.missing, "function", "functions") + " without a function comment";
    // Both figures are given as soon as one of them is not zero: one file passed over and none
    // unreadable still ends in "0 could not be read".
    if (totals.passedOver > 0 || totals.unreadable > 0) {
        summary += "; " + Counted(totals.passedOver, "file", "files") + " passed over, " +
                   std::to_string(totals.unreadable) + " could not be read";
    }
    return summary;
}

}  // namespace

// Takes the comments out of the text once and uses them for both searches. The quick way out is
// closed when missing is set, because a text without a single comment is just where functions lack
// theirs. An exception from the checker goes through to the caller, and both callers catch it.
std::vector<Finding> CCheckCommand::FindingsOf(CCommentCheck& check, const CTreeInputs& inputs,
                                               const std::string& path, const std::string& text,
                                               bool missing) {
    std::vector<Finding> findings;
    // Most files hold no line that could begin a comment: that scan is all they cost.
    if (!missing && !check.MayHoldComments(text)) return findings;
    const DocumentNames names = inputs.NamesOf(path);
    const std::vector<TextComment> comments = check.Comments(text, names);
    for (StaleComment& stale : check.Stale(text, names, comments))
        findings.push_back(std::move(stale.finding));
    if (missing) {
        for (Finding& finding : check.Missing(text, comments)) findings.push_back(std::move(finding));
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }
    return findings;
}

// Runs on a worker, so the result is handed back and not told here; otherwise messages would come
// in the order in which workers finish. TooLarge and Unreadable keep the reason that Read was
// given to fill, while a binary file gets its words here.
CCheckCommand::Outcome CCheckCommand::CheckFile(CCommentCheck& check, const CTreeInputs& inputs,
                                                const std::string& path, bool missing) {
    Outcome outcome;
    std::string text;
    switch (CTreeInputs::Read(path, text, outcome.reason)) {
        case CTreeInputs::Reading::Binary:
            outcome.status = Outcome::Status::Binary;
            outcome.reason = "a binary file";
            return outcome;
        case CTreeInputs::Reading::TooLarge: outcome.status = Outcome::Status::TooLarge; return outcome;
        case CTreeInputs::Reading::Unreadable: outcome.status = Outcome::Status::Unreadable; return outcome;
        case CTreeInputs::Reading::Text: break;
    }
    // A file that cannot be checked (an expansion past its limit) is told as
    // one not read, never taken for one that is stale.
    try {
        outcome.findings = FindingsOf(check, inputs, path, text, missing);
    } catch (const std::exception& error) {
        outcome.status = Outcome::Status::Failed;
        outcome.reason = error.what();
    }
    return outcome;
}

bool CCheckCommand::TellUnchecked(const std::string& path, const Outcome& outcome) {
    switch (outcome.status) {
        case Outcome::Status::Binary:
        case Outcome::Status::TooLarge: Tell("'" + path + "': passed over: " + outcome.reason); return false;
        case Outcome::Status::Unreadable: Tell("cannot read '" + path + "': " + outcome.reason); return false;
        case Outcome::Status::Failed:
            Tell("'" + path + "' could not be checked: " + outcome.reason);
            return false;
        case Outcome::Status::Checked: break;
    }
    return true;
}

int CCheckCommand::Run(const CliOptions& options) {
    const CTreeInputs inputs(options);
    const TreeOptions& tree = options.tree;
    Totals totals;
    // Told before any finding. Counting them here makes the run end with kUnreadable even when
    // every file that the walk did find is in order.
    for (const std::string& failure : inputs.WalkFailures()) {
        Tell("cannot read " + failure);
        ++totals.unreadable;
    }
    // Built with the same Jobs() count that COrderedJobs gets below; keep the two equal, since the
    // worker number picks the checker.
    CTreeChecks checks(inputs, inputs.Jobs());
    // Changes the totals without a lock, so it must be called by one thread at a time: from the
    // ordered consumer, not from the worker function.
    const auto write = [&](const std::string& path, const Outcome& outcome) {
        if (!TellUnchecked(path, outcome)) {
            const bool passedOver =
                outcome.status == Outcome::Status::Binary || outcome.status == Outcome::Status::TooLarge;
            // Both arms are counters of the same type, so the increment lands on the one chosen.
            // Failed falls in with unreadable, as its file was not judged.
            ++(passedOver ? totals.passedOver : totals.unreadable);
            return;
        }
        ++totals.checked;
        std::string lines;
        std::size_t stale = 0;
        for (const Finding& finding : outcome.findings) {
            lines += tree.format == TreeOptions::Format::Json ? CFindingFormat::Json(path, finding)
                                                              : CFindingFormat::Gnu(path, finding);
            // Every other kind counts as stale, so a new kind of finding would raise the stale
            // figures unless it gets a branch here.
            if (finding.kind == "missing") {
                ++totals.missing;
            } else {
                ++stale;
            }
        }
        totals.stale += stale;
        if (stale > 0) ++totals.staleFiles;
        // All lines of one file go out in a single write; without findings the string is empty and
        // nothing is printed.
        CCliPlatform::WriteStandardOutput(lines);
    };

    if (!options.documentText.empty()) {
        // An editor's buffer, named by --document.
        Outcome outcome;
        std::string text;
        if (options.documentText == "-") {
            text = CCliPlatform::ReadStandardInput();
        } else if (CTreeInputs::Read(options.documentText, text, outcome.reason) ==
                   CTreeInputs::Reading::Unreadable) {
            // The buffer is the whole run, so failing to read it ends the command at once, without
            // a summary, under the same exit status that a tree with an unreadable file gets.
            throw CCliError(CCliError::kUnreadable,
                            "cannot read '" + options.documentText + "': " + outcome.reason);
        }
        // Without --document the findings are told under the name given for the text, which is "-"
        // for standard input.
        const std::string& path = options.document.empty() ? options.documentText : options.document;
        try {
            outcome.findings = FindingsOf(checks.For(0, path), inputs, options.document, text,
                                          LooksForMissing(tree, path, inputs.LanguageOf(path)));
        } catch (const std::exception& error) {
            throw CCliError(CCliError::kUnreadable, "'" + path + "' could not be checked: " + error.what());
        }
        write(path, outcome);
    } else {
        const std::vector<std::string>& files = inputs.Files();
        COrderedJobs<Outcome>::Run(
            files.size(), inputs.Jobs(),
            [&](unsigned worker, std::size_t i) {
                return CheckFile(checks.For(worker, files[i]), inputs, files[i],
                                 LooksForMissing(tree, files[i], inputs.LanguageOf(files[i])));
            },
            [&](std::size_t i, Outcome& outcome) { write(files[i], outcome); });
    }
    Tell(Summary(totals, tree.missing != TreeOptions::Missing::None));
    // Comes before the findings: a run with three stale comments and one unreadable file returns
    // 3, not 1, because its result is incomplete. Files passed over do not change the status.
    if (totals.unreadable > 0) return CCliError::kUnreadable;
    return totals.stale > 0 || totals.missing > 0 ? 1 : 0;
}
