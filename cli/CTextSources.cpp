/*
 * Settles at construction which path each of the two files is read from, then loads them on
 * request into stores that the caller owns. Each load checks the path, lets the store read it, and
 * judges the status that comes back. The flag kept beside each path decides whether a missing file
 * is an error or just leaves nothing loaded.
 */
#include "cli/CTextSources.h"

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

const char* const CTextSources::kTemplatesFileName = "CommTemp.txt";
const char* const CTextSources::kMacrosFileName = "Macro.txt";

namespace {

const char* const kDirectoryVariable = "TAVELIN_DIR";

// Drops '/' as well as the platform's own separator, however many there are: "/a/b//" becomes
// "/a/b".
std::string WithoutTrailingSeparators(std::string directory) {
    while (!directory.empty() && (directory.back() == CFileAccess::kSeparator || directory.back() == '/')) {
        directory.pop_back();
    }
    return directory;
}

std::string Unreadable(const std::string& what, const std::string& path) {
    return "cannot read the " + what + " '" + path + "'";
}

}  // namespace

std::string CTextSources::DefaultFolder() {
    const std::string named = CCliPlatform::GetEnvironment(kDirectoryVariable);
    // A variable set to nothing counts as not set and falls through to the configuration folder.
    if (!named.empty()) return WithoutTrailingSeparators(CFileAccess::AbsolutePath(named));
    return WithoutTrailingSeparators(CCliPlatform::UserConfigDirectory());
}

CTextSources::CTextSources(const CliOptions& options) {
    const std::string named = CCliPlatform::GetEnvironment(kDirectoryVariable);
    // Checked here and not in DefaultFolder, because init uses that function for a folder it may
    // still have to make. The check runs even when flags name both files.
    if (!named.empty() && !CCliPlatform::IsDirectory(named)) {
        throw CCliError::Failure(std::string(kDirectoryVariable) + " names no folder: '" + named + "'");
    }
    const std::string directory = DefaultFolder();
    // A flag's path is taken as given, never joined to the folder. With only templatesFile set to
    // "my.txt", the templates come from "my.txt" and must exist, while the macros come from
    // Macro.txt in the folder and may be missing.
    auto source = [&](const std::string& flagged, const char* fileName, const char* what) {
        Source found;
        found.named = !flagged.empty();
        if (found.named) {
            found.path = flagged;
        } else if (!directory.empty()) {
            found.path = CFileAccess::JoinPath(directory, fileName);
        }
        found.what = what;
        return found;
    };
    m_templates = source(options.templatesFile, kTemplatesFileName, "templates file");
    m_macros = source(options.macrosFile, kMacrosFileName, "macro file");
}

bool CTextSources::LoadTemplates(CTemplateFile& templates) const {
    if (m_templates.path.empty()) return false;
    CheckBeforeReading(m_templates);
    const ReadStatus status = templates.LoadFromPath(m_templates.path);
    CheckAfterReading(m_templates, status);
    // CheckAfterReading has thrown for every other failure, so false here means a missing file
    // that no flag named.
    return status == ReadStatus::Read;
}

void CTextSources::LoadMacros(CMacroExpander& expander) const {
    if (m_macros.path.empty()) return;
    CheckBeforeReading(m_macros);
    CheckAfterReading(m_macros, expander.LoadMacroFileFromPath(m_macros.path));
}

void CTextSources::CheckBeforeReading(const Source& source) {
    // The stores read regular files only, and a pipe (a file given as
    // "<(command)") would be used up by the first look at it: refused unread.
    if (CCliPlatform::IsSpecialFile(source.path)) {
        throw CCliError::Failure(std::string("the ") + source.what + " '" + source.path +
                                 "' is not a regular file");
    }
    if (CCliPlatform::SizeOf(source.path) > CCliPlatform::kMaxFileBytes) {
        throw CCliError::Failure(std::string("the ") + source.what + " '" + source.path + "' is " +
                                 CCliPlatform::TooLargeReason());
    }
    // A named file must be there as spelt, not merely in another letter case
    // as the store would take it.
    std::string reason;
    if (source.named && !CCliPlatform::Exists(source.path, reason)) {
        throw CCliError::Failure(Unreadable(source.what, source.path) + ": " + reason);
    }
}

void CTextSources::CheckAfterReading(const Source& source, ReadStatus status) {
    // Missing passes only for a file at the default place; a named one that vanished after the
    // earlier check still ends in an error.
    if (status == ReadStatus::Read || (status == ReadStatus::Missing && !source.named)) return;
    // The store tells no reason; the system's own words come from reading again.
    std::string bytes;
    std::string reason;
    if (!CCliPlatform::ReadFile(source.path, bytes, reason)) {
        throw CCliError::Failure(Unreadable(source.what, source.path) + ": " + reason);
    }
    // The second read worked, so there is no reason to quote, but the store's own read failed and
    // the bytes read here go nowhere.
    throw CCliError::Failure(Unreadable(source.what, source.path));
}
