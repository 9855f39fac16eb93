/*
 * Settles a prompt by trying its sources in a fixed order: the answer book, the lines already kept
 * for this run, the next unused reply, the terminal, and last the empty text. Replies and typed
 * lines go into m_typed under the prompt text, which is how a repeated prompt gets the same
 * answer. Answers from the book are not kept there but looked up each time.
 */
#include "cli/CCliPrompt.h"

#include <algorithm>
#include <utility>

#include "cli/CAnswerBook.h"
#include "cli/CTerminal.h"
#include "cli/TerminalText.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

CCliPrompt::CCliPrompt(CAnswerBook& answers, const AnswerSettings& settings, bool mayAskTerminal,
                       std::vector<std::string> replies)
    : m_answers(answers),
      m_historyFile(settings.historyFile),
      m_mayAskTerminal(mayAskTerminal),
      m_replies(std::move(replies)) {}

CCliPrompt::~CCliPrompt() = default;

CTerminal* CCliPrompt::Terminal() {
    // Opened at the first prompt that needs it, so that runs without prompts
    // never touch the terminal.
    if (!m_terminalTried) {
        // Set before the attempt, so that a terminal that did not open is not tried again.
        m_terminalTried = true;
        if (m_mayAskTerminal) m_terminal = std::make_unique<CTerminal>(m_historyFile);
    }
    return m_terminal && m_terminal->IsOpen() ? m_terminal.get() : nullptr;
}

std::string CCliPrompt::AskUser(const std::string& label) {
    const std::string prompt = prompts::PromptTextOf(label);
    std::string answer;
    if (m_answers.Find(prompt, answer)) return text::FirstLineOf(answer);
    const auto typed = m_typed.find(prompt);
    if (typed != m_typed.end()) return typed->second;
    if (m_nextReply < m_replies.size()) {
        // A reply is used up even if nothing is left of it, and the empty text then stays as the
        // answer.
        return m_typed[prompt] = terminaltext::WithoutControls(text::FirstLineOf(m_replies[m_nextReply++]));
    }

    if (CTerminal* terminal = Terminal()) {
        // Ending the input counts as closing the dialog: an empty answer.
        if (!terminal->ReadLine(terminaltext::Shown(label), prompt, answer)) answer.clear();
        answer = terminaltext::WithoutControls(text::FirstLineOf(answer));
        terminal->Remember(prompt, answer);
        return m_typed[prompt] = answer;
    }
    // Not kept in m_typed, so a prompt asked again is listed again here.
    m_unanswered.push_back(prompt);
    if (std::find(m_everUnanswered.begin(), m_everUnanswered.end(), prompt) == m_everUnanswered.end())
        m_everUnanswered.push_back(prompt);
    return std::string();
}
