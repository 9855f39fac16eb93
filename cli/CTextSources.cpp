#include "cli/CTextSources.h"

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "fileio/CFileAccess.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

const char* const CTextSources::kTemplatesFileName = "CommTemp.txt";
const char* const CTextSources::kMacrosFileName = "Macro.txt";

namespace {

const char* const kDirectoryVariable = "TAVELIN_DIR";

std::string WithoutTrailingSeparators(std::string directory) {
    while (!directory.empty() && (directory.back() == CFileAccess::kSeparator || directory.back() == '/')) {
        directory.pop_back();
    }
    return directory;
}

// The stores read regular files only, and a pipe (a file given as
// "<(command)") would be used up by the first look at it: refused unread.
void RefuseSpecialFile(const std::string& path, const std::string& what) {
    if (CCliPlatform::IsSpecialFile(path)) {
        throw CCliError::Failure("the " + what + " '" + path + "' is not a regular file");
    }
}

// A named file must be there; its reason is the system's own words.
void RequireReadable(const std::string& path, const std::string& what) {
    std::string bytes;
    std::string reason;
    if (!CCliPlatform::ReadFile(path, bytes, reason)) {
        throw CCliError::Failure("cannot read the " + what + " '" + path + "': " + reason);
    }
}

// The store reports a read failure without its reason; find it out for the message.
[[noreturn]] void ThrowUnreadable(const std::string& path, const std::string& what) {
    RequireReadable(path, what);
    throw CCliError::Failure("cannot read the " + what + " '" + path + "'");
}

}  // namespace

CTextSources::CTextSources(const CliOptions& options) {
    const std::string named = CCliPlatform::GetEnvironment(kDirectoryVariable);
    if (!named.empty()) {
        if (!CCliPlatform::IsDirectory(named)) {
            throw CCliError::Failure(std::string(kDirectoryVariable) + " names no folder: '" + named + "'");
        }
        m_directory = WithoutTrailingSeparators(CFileAccess::AbsolutePath(named));
    } else {
        m_directory = WithoutTrailingSeparators(CCliPlatform::UserConfigDirectory());
    }

    m_templatesNamed = !options.templatesFile.empty();
    m_templatesPath =
        m_templatesNamed ? options.templatesFile : CFileAccess::JoinPath(m_directory, kTemplatesFileName);
    m_macrosNamed = !options.macrosFile.empty();
    m_macrosPath = m_macrosNamed ? options.macrosFile : CFileAccess::JoinPath(m_directory, kMacrosFileName);
}

void CTextSources::LoadTemplates(CTemplateFile& templates) const {
    const std::string what = "templates file";
    if (!m_templatesNamed) {
        if (m_directory.empty()) return;  // no folder to look in: no templates
        RefuseSpecialFile(m_templatesPath, what);
        templates.SetDirectory(m_directory);
        if (templates.Load(kTemplatesFileName) == ReadStatus::Unreadable) {
            ThrowUnreadable(m_templatesPath, what);
        }
        return;
    }
    RefuseSpecialFile(m_templatesPath, what);
    RequireReadable(m_templatesPath, what);
    const std::string absolute = CFileAccess::AbsolutePath(m_templatesPath);
    templates.SetDirectory(CFileAccess::DirectoryOf(absolute));
    if (templates.Load(CFileAccess::FileNameOf(absolute)) != ReadStatus::Read) {
        ThrowUnreadable(m_templatesPath, what);
    }
}

void CTextSources::LoadMacros(CMacroExpander& expander) const {
    const std::string what = "macro file";
    if (!m_macrosNamed) {
        if (m_directory.empty()) return;
        RefuseSpecialFile(m_macrosPath, what);
        expander.SetDirectory(m_directory);
        if (expander.LoadMacroFile(kMacrosFileName) == ReadStatus::Unreadable) {
            ThrowUnreadable(m_macrosPath, what);
        }
        return;
    }
    RefuseSpecialFile(m_macrosPath, what);
    RequireReadable(m_macrosPath, what);
    const std::string absolute = CFileAccess::AbsolutePath(m_macrosPath);
    expander.SetDirectory(CFileAccess::DirectoryOf(absolute));
    if (expander.LoadMacroFile(CFileAccess::FileNameOf(absolute)) != ReadStatus::Read) {
        ThrowUnreadable(m_macrosPath, what);
    }
}
