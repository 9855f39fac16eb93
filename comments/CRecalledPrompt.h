#pragma once
#include <map>
#include <string>
#include <vector>

#include "macros/IUserPrompt.h"

// Answers the prompts whose answers are known already, by their prompt text,
// and hands every other one on to the prompt that asks the user (none: the
// empty answer). So a comment written again asks only what is new.
class CRecalledPrompt : public IUserPrompt {
public:
    // Neither is owned: the answers must outlive the prompt, which reads
    // them where they stand (a search expands a line with thousands known).
    // The asker may be null.
    CRecalledPrompt(const std::map<std::string, std::string>& answers, IUserPrompt* asker);

    std::string AskUser(const std::string& label) override;

    // The prompt texts handed on, in the order they came.
    const std::vector<std::string>& HandedOn() const { return m_handedOn; }

private:
    const std::map<std::string, std::string>& m_answers;
    IUserPrompt* m_asker;
    std::vector<std::string> m_handedOn;
};
