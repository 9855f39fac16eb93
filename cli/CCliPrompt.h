#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "macros/IUserPrompt.h"
#include "settings/Settings.h"

class CAnswerBook;
class CTerminal;

// Answers the engine's prompts: from the answers given on the command line by
// prompt text, else from the replies given in the order the prompts are asked
// (what an editor's user typed), else by asking on the terminal, else with
// the empty text (as a cancelled "Fill Information" dialog). As in the dialog, an answer is one line: from
// its first CR or LF on, nothing is taken, and control bytes typed on the
// terminal or in a reply are dropped. A prompt is asked once: what was typed answers it
// again, in every document of the run. Prompts that got the empty text for
// want of any answer are remembered, so that a strict run can refuse the
// result.
class CCliPrompt : public IUserPrompt {
public:
    // The settings give the terminal's history file.
    CCliPrompt(CAnswerBook& answers, const AnswerSettings& settings, bool mayAskTerminal,
               std::vector<std::string> replies = std::vector<std::string>());
    ~CCliPrompt() override;

    // label is the prompt text followed by " :", as the dialog shows it.
    std::string AskUser(const std::string& label) override;

    // Prompt texts without an answer, in the order they were asked.
    const std::vector<std::string>& GetUnanswered() const { return m_unanswered; }
    void ForgetUnanswered() { m_unanswered.clear(); }
    // The same since the prompt was made, each once, ForgetUnanswered or not.
    const std::vector<std::string>& GetEverUnanswered() const { return m_everUnanswered; }
    // Whether a prompt without an answer is asked on the terminal (one is
    // there, and may be asked); opens it.
    bool CanAsk() { return Terminal() != nullptr; }
    // The replies that no prompt took, in their order.
    std::vector<std::string> GetUnusedReplies() const {
        return std::vector<std::string>(m_replies.begin() + static_cast<std::ptrdiff_t>(m_nextReply),
                                        m_replies.end());
    }

private:
    CTerminal* Terminal();

    CAnswerBook& m_answers;
    std::string m_historyFile;
    bool m_mayAskTerminal;
    bool m_terminalTried = false;
    std::unique_ptr<CTerminal> m_terminal;
    std::vector<std::string> m_replies;
    std::size_t m_nextReply = 0;
    std::map<std::string, std::string> m_typed;  // by prompt text
    std::vector<std::string> m_unanswered;
    std::vector<std::string> m_everUnanswered;
};
