#pragma once
// Answers the engine's prompts in the order asked, from a list taken from the
// fuzz input; once the list is used up each further prompt gets the empty text,
// as a cancelled dialog. Records every label.
#include <string>
#include <vector>

#include "macros/IUserPrompt.h"

class CFuzzPrompt : public IUserPrompt {
public:
    // One answer a line: an answer is one line, as in the dialog.
    explicit CFuzzPrompt(const std::string& answerLines);

    std::string AskUser(const std::string& label) override;

    const std::vector<std::string>& Asked() const { return m_asked; }
    const std::vector<std::string>& Answers() const { return m_answers; }
    // True while every prompt asked so far got an answer from the list.
    bool AllAnswered() const { return m_asked.size() <= m_answers.size(); }

private:
    std::vector<std::string> m_answers;
    std::vector<std::string> m_asked;
};
