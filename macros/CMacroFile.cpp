/*
 * Turns a text of delimited definitions into two parallel lists of names and values. Read resolves
 * the path and loads the file, while ReadText takes its text as given; both leave it in m_fileText
 * for ParseDefinitions, which replaces whatever the lists held. Each enclosed piece goes through
 * SplitEntry, and a piece without "=" or with an empty name is skipped.
 */
#include "macros/CMacroFile.h"

#include <utility>

#include "text/TextOps.h"

CMacroFile::CMacroFile() : m_endDelimiter("@#"), m_startDelimiter("#@") {}

CMacroFile::~CMacroFile() = default;

ReadStatus CMacroFile::Read(const std::string& path, std::vector<std::string>& names,
                            std::vector<std::string>& values) {
    std::string absolutePath;
    if (!CFileAccess::QueryStatus(path, absolutePath)) return ReadStatus::Missing;
    m_path = absolutePath;
    if (!CFileAccess::ReadWhole(absolutePath, m_fileText)) return ReadStatus::Unreadable;
    ParseDefinitions(names, values);
    return ReadStatus::Read;
}

void CMacroFile::ReadText(std::string fileText, std::vector<std::string>& names,
                          std::vector<std::string>& values) {
    m_fileText = std::move(fileText);
    ParseDefinitions(names, values);
}

void CMacroFile::ParseDefinitions(std::vector<std::string>& names, std::vector<std::string>& values) const {
    names.clear();
    values.clear();
    const text::Position startLength = static_cast<text::Position>(m_startDelimiter.size());
    text::Position pos = text::Find(m_fileText, m_startDelimiter, 0);
    while (pos != -1) {
        const text::Position begin = pos + startLength;
        // Searched from behind the start delimiter, so the two cannot share a byte: in "#@#" the
        // "@#" at offset 1 closes nothing.
        const text::Position end = text::Find(m_fileText, m_endDelimiter, begin);
        if (end == -1) break;  // an unfinished definition adds nothing
        std::string name;
        std::string value;
        if (end > begin && SplitEntry(m_fileText.substr(begin, end - begin), name, value) && !name.empty()) {
            // A repeated name gets an entry each time, and an empty value is kept.
            names.push_back(name);
            values.push_back(value);
        }
        // From the end delimiter itself: in "@#@" its "#" opens the next definition.
        pos = text::Find(m_fileText, m_startDelimiter, end);
    }
}

bool CMacroFile::SplitEntry(const std::string& definition, std::string& name, std::string& value) {
    const std::string trimmed = text::Trim(definition);
    // Later "=" stay in the value: "a = b = c" gives "a" and "b = c".
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string::npos) return false;
    name = text::Trim(trimmed.substr(0, eq));
    value = text::Trim(trimmed.substr(eq + 1));
    return true;
}
