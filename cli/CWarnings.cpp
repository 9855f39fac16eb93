/*
 * Keeps one mark for the run and another for a rehearsal, so that a warning met while rehearsing
 * is neither printed nor held against the run. Warn sets the mark that applies, and the Stop
 * methods turn what was noted into a failure under --strict.
 */
#include "cli/CWarnings.h"

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/Messages.h"

void CWarnings::Warn(const std::string& message) {
    if (m_rehearsing) {
        m_rehearsalWarned = true;
        return;
    }
    m_warned = true;
    const std::string named = m_about.empty() ? message : messages::NamingDocument(message, m_about);
    // Under --strict the message is itself the error, so it goes out without the "warning: "
    // prefix.
    CCliPlatform::WriteStandardError(m_strict ? messages::Line(named) : messages::Line("warning: " + named));
}

void CWarnings::StopIfWarned() const {
    // Without a message: the warnings told it.
    if (m_strict && m_warned && !m_rehearsing) throw CCliError::Failure(std::string());
}

void CWarnings::WarnOfUnusedReplies(const CCliPrompt& prompt) {
    for (const std::string& reply : prompt.GetUnusedReplies())
        Warn("--reply '" + reply + "' answered no prompt");
}

void CWarnings::BeginRehearsal() {
    m_rehearsing = true;
    m_rehearsalWarned = false;
}

bool CWarnings::EndRehearsal() {
    m_rehearsing = false;
    return m_rehearsalWarned;
}

void CWarnings::StopIfUnanswered(const CCliPrompt& prompt, bool editor) const {
    if (!m_strict || editor || prompt.GetUnanswered().empty()) return;
    throw CCliError::Failure(messages::NoAnswerTo(prompt.GetUnanswered()));
}
