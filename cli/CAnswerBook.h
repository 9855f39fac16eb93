#pragma once
#include <string>
#include <vector>

// Answers to prompts given ahead of time, each written PROMPT=ANSWER.
//
// A prompt text may itself hold "=" (an argument prompt such as
// "bStrict = false_ARGUMENT"), so an entry is not split when it is added:
// it answers a prompt when it begins with exactly that prompt text followed
// by "=". When several entries answer the same prompt the last one added wins.
class CAnswerBook {
public:
    // False when the entry holds no "=" at all.
    bool Add(const std::string& entry);

    // Adds every line of an answers file. Line ends (LF or CR LF) are not part
    // of the answers; empty lines and lines that begin with "#" are skipped.
    // Returns the number (from 1) of the first line without "=", or 0.
    int AddLines(const std::string& fileText);

    bool Find(const std::string& prompt, std::string& answer) const;

private:
    std::vector<std::string> m_entries;
};
