/*
 * Loads the prompt and answer pairs once, at construction, and serves lookups from memory; each
 * answer remembered trims the list and rewrites the whole file. The list runs from oldest to
 * newest throughout, which is what lets both limits drop the oldest lines.
 */
#include "cli/CAnswerHistory.h"

#include <algorithm>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "fileio/CFileAccess.h"

const char* const CAnswerHistory::kFileName = "prompt-history";

namespace {

// Enough for the answers a user gives again (an author, a ticket number),
// small enough to read at every run that asks.
constexpr std::size_t kAnswersPerPrompt = 20;
constexpr std::size_t kLines = 500;
constexpr std::size_t kMaxFileBytes = 1 << 20;

// A line break would split a record in two, and a tab in the prompt would move the point where the
// constructor splits it.
bool KeepsOnALine(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

}  // namespace

CAnswerHistory::CAnswerHistory(std::string path) : m_path(std::move(path)) {
    if (m_path.empty()) return;
    std::string bytes;
    std::string reason;
    // Special files are ruled out before the read; the size is checked on the bytes read, and
    // exactly 1048576 still pass.
    if (!CCliPlatform::Exists(m_path, reason) || CCliPlatform::IsSpecialFile(m_path) ||
        !CCliPlatform::ReadFile(m_path, bytes, reason) || bytes.size() > kMaxFileBytes) {
        return;
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        // Lines without a tab or with nothing after it are passed over; Remember writes neither
        // kind.
        if (tab == std::string::npos || tab + 1 == line.size()) continue;
        m_lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
}

std::vector<std::string> CAnswerHistory::GetEarlier(const std::string& prompt) const {
    std::vector<std::string> earlier;
    for (const auto& line : m_lines) {
        if (line.first == prompt) earlier.push_back(line.second);
    }
    return earlier;
}

bool CAnswerHistory::Remember(const std::string& prompt, const std::string& answer, std::string& reason) {
    // Having nothing to keep is not a failure, so reason stays unset.
    if (m_path.empty() || answer.empty() || !KeepsOnALine(prompt) || !KeepsOnALine(answer)) return true;

    const std::pair<std::string, std::string> added(prompt, answer);
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), added), m_lines.end());
    m_lines.push_back(added);
    // The oldest go first: beyond the answers a prompt keeps, then beyond the lines the file keeps.
    std::vector<std::pair<std::string, std::string>> kept;
    std::size_t ofThisPrompt = 0;
    // Walks from the newest back, so a 21st answer to this prompt is the oldest one and is skipped
    // without using up one of the 500 lines. Other prompts' answers are not counted here.
    for (auto it = m_lines.rbegin(); it != m_lines.rend() && kept.size() < kLines; ++it) {
        if (it->first == prompt && ++ofThisPrompt > kAnswersPerPrompt) continue;
        kept.push_back(std::move(*it));
    }
    std::reverse(kept.begin(), kept.end());
    m_lines.swap(kept);

    std::string bytes;
    for (const auto& line : m_lines) bytes += line.first + "\t" + line.second + "\n";
    try {
        CCliPlatform::MakeFolders(CFileAccess::FolderOf(m_path));
    } catch (const CCliError& error) {
        reason = error.what();
        // The list in memory already holds the new answer, so GetEarlier still returns it after a
        // failed write.
        return false;
    }
    return CCliPlatform::WriteWholeFile(m_path, bytes, reason);
}
