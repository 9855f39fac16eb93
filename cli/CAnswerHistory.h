#pragma once
#include <string>
#include <utility>
#include <vector>

// The answers typed on the terminal before, so that Up recalls them at the
// same prompt text. They are kept in a small file in the user's configuration
// folder, one a line, oldest first: the prompt text, a tab, the answer. The
// file stays small: the newest answers of each prompt text and the newest
// lines overall are kept, and an answer typed again moves to the end.
class CAnswerHistory {
public:
    // Reads the file at path; a missing, unreadable or oversized one is an
    // empty history (the next answer writes it anew). An empty path keeps no history.
    explicit CAnswerHistory(std::string path);

    // The answers typed before to the prompt text, oldest first.
    std::vector<std::string> GetEarlier(const std::string& prompt) const;

    // Keeps the answer (not an empty one, nor one for a prompt text that holds
    // a tab or a line break) and writes the file anew. False, with the reason,
    // when the file cannot be written.
    bool Remember(const std::string& prompt, const std::string& answer, std::string& reason);

    static const char* const kFileName;  // in the configuration folder

private:
    std::string m_path;
    std::vector<std::pair<std::string, std::string>> m_lines;  // prompt text, answer; oldest first
};
