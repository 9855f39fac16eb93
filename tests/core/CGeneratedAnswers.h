#pragma once
#include <map>
#include <string>
#include <vector>

#include "macros/IUserPrompt.h"

// Answers generated templates' prompts by label, the same for the engine and
// for the reference, and records the labels asked. A label that is not in the
// map (made by an answer and the text around it) gets a plain answer drawn
// from the label. More than 2000 questions throw: a pass that keeps asking
// fails its test instead of running without end.
class CGeneratedAnswers : public IUserPrompt {
public:
    explicit CGeneratedAnswers(const std::map<std::string, std::string>& answers) : m_answers(answers) {}

    std::string AskUser(const std::string& label) override;

    const std::vector<std::string>& Asked() const { return m_asked; }

private:
    const std::map<std::string, std::string>& m_answers;
    std::vector<std::string> m_asked;
};
