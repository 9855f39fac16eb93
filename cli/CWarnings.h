#pragma once
#include <string>

#include "settings/Settings.h"

class CCliPrompt;

// A mistake that need not stop the run (an answer that no prompt used, a
// template that is not there) goes to standard error as a warning at once.
// Under --strict it is an error instead, and the run (or the document at
// hand) ends at the next StopIfWarned with nothing written. Within a
// rehearsal nothing is told and nothing stops: the run meets it again.
class CWarnings {
public:
    explicit CWarnings(const AnswerSettings& settings) : m_strict(settings.strict) {}

    void Warn(const std::string& message);
    void StopIfWarned() const;
    // The replies that no prompt took, as warnings.
    void WarnOfUnusedReplies(const CCliPrompt& prompt);
    // Under --strict, prompts left without an answer are an error; an editor
    // is told the first of them to ask instead.
    void StopIfUnanswered(const CCliPrompt& prompt, bool editor) const;

    bool IsStrict() const { return m_strict; }
    // Whether anything was warned of since the last Forget.
    bool Warned() const { return m_warned; }
    // A new document starts with nothing warned of (not within a rehearsal,
    // whose warnings are not the run's).
    void Forget() {
        if (!m_rehearsing) m_warned = false;
    }
    // With many documents, the one the warnings name; empty for none.
    void About(const std::string& path) { m_about = path; }

    void BeginRehearsal();
    // Whether the rehearsal met anything to warn of.
    bool EndRehearsal();
    bool IsRehearsing() const { return m_rehearsing; }

private:
    bool m_strict;
    bool m_warned = false;
    bool m_rehearsing = false;
    bool m_rehearsalWarned = false;
    std::string m_about;
};
