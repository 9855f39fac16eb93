#include "templates/CTemplateFile.h"

#include "text/TextOps.h"

const char* const CTemplateFile::kNotFound = "NOT FOUND IN FILE";
const char* const CTemplateFile::kFileCommentStart = "[FILE COMMENT]";
const char* const CTemplateFile::kFileCommentEnd = "[~FILE COMMENT]";
const char* const CTemplateFile::kFunctionCommentStart = "[FUNCTION COMMENT]";
const char* const CTemplateFile::kFunctionCommentEnd = "[~FUNCTION COMMENT]";
const char* const CTemplateFile::kChangeLogCommentStart = "[CHANGELOG COMMENT]";
const char* const CTemplateFile::kChangeLogCommentEnd = "[~CHANGELOG COMMENT]";
const char* const CTemplateFile::kExtraTemplateStart = "[ANOTHER_TEMPL_";

CTemplateFile::CTemplateFile()
    : m_fileName("Commtemp.txt"),
      m_fileCommentStart(kFileCommentStart),
      m_fileCommentEnd(kFileCommentEnd),
      m_functionCommentStart(kFunctionCommentStart),
      m_functionCommentEnd(kFunctionCommentEnd),
      m_changeLogCommentStart(kChangeLogCommentStart),
      m_changeLogCommentEnd(kChangeLogCommentEnd) {}

CTemplateFile::~CTemplateFile() = default;

void CTemplateFile::SetDirectory(const std::string& directory) { m_directory = directory; }

ReadStatus CTemplateFile::Load(const std::string& fileName) {
    return LoadFromPath(CFileAccess::JoinPath(m_directory, fileName));
}

ReadStatus CTemplateFile::LoadFromPath(const std::string& path) {
    const ReadStatus status = ReadFile(path);
    // Rebuilt from the text of the last good read also when nothing was read,
    // which leaves every template as it was.
    m_fileComment = ExtractSection(m_fileCommentStart, m_fileCommentEnd);
    m_functionComment = ExtractSection(m_functionCommentStart, m_functionCommentEnd);
    m_changeLogComment = ExtractSection(m_changeLogCommentStart, m_changeLogCommentEnd);
    ScanExtraTemplates();
    return status;
}

ReadStatus CTemplateFile::Reload() { return Load(m_fileName); }

std::string CTemplateFile::GetFilePath() const { return CFileAccess::JoinPath(m_directory, m_fileName); }

ReadStatus CTemplateFile::ReadFile(const std::string& path) {
    std::string absolutePath;
    if (!CFileAccess::QueryStatus(path, absolutePath)) return ReadStatus::Missing;
    m_directory = CFileAccess::DirectoryOf(absolutePath);
    if (!CFileAccess::ReadWhole(absolutePath, m_fileText)) return ReadStatus::Unreadable;
    return ReadStatus::Read;
}

std::string CTemplateFile::ExtractSection(const std::string& startMarker,
                                          const std::string& endMarker) const {
    const int start = text::Find(m_fileText, startMarker, 0);
    if (start == -1) return std::string();
    const int bodyBegin = start + static_cast<int>(startMarker.size());
    const int bodyEnd = text::Find(m_fileText, endMarker, bodyBegin);
    if (bodyEnd > bodyBegin) return m_fileText.substr(bodyBegin, bodyEnd - bodyBegin);
    return kNotFound;
}

void CTemplateFile::ScanExtraTemplates() {
    m_templateNames.clear();
    m_templateBodies.clear();

    int pos = text::Find(m_fileText, kExtraTemplateStart, 0);
    while (pos != -1) {
        const int close = text::Find(m_fileText, "]", pos);
        if (close == -1) return;

        const std::string startMarker = m_fileText.substr(pos, close - pos + 1);
        const std::string endMarker = "[~" + startMarker.substr(1);
        // Looked up from the start of the text: a repeated name gets the first body.
        const std::string body = ExtractSection(startMarker, endMarker);
        m_templateNames.push_back(
            text::ReplaceAll(text::ReplaceAll(startMarker, kExtraTemplateStart, ""), "]", ""));
        m_templateBodies.push_back(body);
        if (body == kNotFound) return;

        pos = text::Find(m_fileText, kExtraTemplateStart, close + static_cast<int>(endMarker.size()));
    }
}
