#include "cli/CAnswerBook.h"

bool CAnswerBook::Add(const std::string& entry) {
    if (entry.find('=') == std::string::npos) return false;
    m_entries.push_back(entry);
    return true;
}

int CAnswerBook::AddLines(const std::string& fileText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < fileText.size()) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }

    // All or nothing: a file with a bad line adds no answers.
    std::vector<std::string> accepted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        if (line.find('=') == std::string::npos) return static_cast<int>(i) + 1;
        accepted.push_back(line);
    }
    m_entries.insert(m_entries.end(), accepted.begin(), accepted.end());
    return 0;
}

bool CAnswerBook::Find(const std::string& prompt, std::string& answer) const {
    const std::string key = prompt + "=";
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->compare(0, key.size(), key) != 0) continue;
        answer = it->substr(key.size());
        return true;
    }
    return false;
}
