#include "cli/CRehearsal.h"

#include "cli/CAnswerBook.h"
#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CWarnings.h"
#include "cli/Messages.h"

namespace {

// Where an answer was given, and the answer.
std::string Given(const CAnswerBook::Entry& entry) {
    if (entry.origin == "--answer" || entry.origin == "--reply")
        return entry.origin + " '" + entry.text + "'";
    return entry.origin + " ('" + entry.text + "')";
}

}  // namespace

bool CRehearsal::Check(const CliOptions& options, CWarnings& warnings, CAnswerBook& answers,
                       CCliPrompt& prompt, const Rehearse& rehearse) {
    const bool mayGoUnanswered = (options.noInput || options.settings.answers.strict) && !options.editor;
    if (answers.IsEmpty() && !mayGoUnanswered) return false;
    // The command as it would run, with every answer given and nobody asked.
    CCliPrompt rehearsal(answers, options.settings.answers, false, options.replies);
    Met met;
    warnings.BeginRehearsal();
    try {
        rehearse(rehearsal, met);
    } catch (const std::exception&) {
        // The run itself meets the same failure, and tells it alone.
        met.lookedAt = 0;
    }
    const bool warned = warnings.EndRehearsal();
    if (met.lookedAt == 0) return false;

    if (!answers.GetUnused().empty()) TellUnused(options, warnings, answers, met);
    // Said once for all the documents, before any is written.
    const std::vector<std::string>& unanswered = rehearsal.GetEverUnanswered();
    if (mayGoUnanswered && !unanswered.empty() && !prompt.CanAsk()) {
        if (options.settings.answers.strict) throw CCliError::Failure(messages::NoAnswerTo(unanswered));
        warnings.Warn(messages::LeftUnanswered(unanswered));
    }
    warnings.StopIfWarned();
    // The run would ask nobody either, and warn of nothing: what the rehearsal made is its result.
    return met.failures.empty() && !warned && !options.editor && options.replies.empty() &&
           (unanswered.empty() || !prompt.CanAsk());
}

void CRehearsal::TellUnused(const CliOptions& options, CWarnings& warnings, const CAnswerBook& answers,
                            const Met& met) {
    // A few are told one by one; an answers file shared by many templates could hold thousands.
    const std::size_t kUnusedAnswersTold = 10;
    const std::vector<CAnswerBook::Entry> unused = answers.GetUnused();
    std::vector<std::string> told;
    for (std::size_t i = 0; i < unused.size() && i < kUnusedAnswersTold; ++i)
        told.push_back(Given(unused[i]) + " answers no prompt");
    if (unused.size() > told.size())
        told.push_back("and " + std::to_string(unused.size() - told.size()) +
                       " more answers answer no prompt");
    const std::vector<std::string>& prompts = answers.GetLookedUp();
    told.push_back(prompts.empty() ? std::string("the command asks no prompt")
                                   : (prompts.size() == 1 ? "its prompt is " : "its prompts are ") +
                                         messages::SomeQuoted(prompts));
    if (options.settings.answers.lenient) {
        for (const std::string& line : told) warnings.Warn(line);
        return;
    }
    // The documents that were not looked at may be why.
    told.back() += "; nothing was changed (--lenient goes on without those answers)";
    std::string message;
    for (const std::string& line : met.failures) message += messages::Line(line);
    for (const std::string& line : told) message += messages::Line(line);
    CCliPlatform::WriteStandardError(message);
    throw CCliError::Failure(std::string());
}
