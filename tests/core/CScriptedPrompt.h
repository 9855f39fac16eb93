#pragma once
#include <string>
#include <utility>
#include <vector>

#include "macros/IUserPrompt.h"

// Answers prompts from a script of (expected label, answer) pairs and records
// every label asked. A question beyond the script is answered with the empty
// text; one beyond the script plus a small slack throws, so that a prompt pass
// that keeps asking fails its test instead of running without end.
class CScriptedPrompt : public IUserPrompt {
public:
    explicit CScriptedPrompt(std::vector<std::pair<std::string, std::string>> script = {});

    std::string AskUser(const std::string& label) override;

    const std::vector<std::string>& Asked() const { return m_asked; }
    std::vector<std::string> ExpectedLabels() const;

private:
    std::vector<std::pair<std::string, std::string>> m_script;
    std::vector<std::string> m_asked;
};
