/*
 * Settles where the templates and the macros come from, then reads them into the stores passed in.
 * The constructor decides both sources once, in the order flag, user folder, system data folders,
 * built-in text; the load methods only follow that decision. Each file read from disk is checked
 * before and after the store reads it, and a failure leaves as a CCliError. A file that no flag
 * named may be missing without an error.
 */
#include "cli/CTextSources.h"

#include <vector>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "cli/CDefaultFiles.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

const char* const CTextSources::kTemplatesFileName = "CommTemp.txt";
const char* const CTextSources::kMacrosFileName = "Macro.txt";

namespace {

const char* const kDirectoryVariable = "TAVELIN_DIR";

// An empty directory comes back empty, so callers can still test for "no folder" with empty().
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

// The variable wins over the platform's configuration folder. Whether it names a real folder is
// not checked here; the constructor does that before calling.
std::string CTextSources::DefaultFolder() {
    const std::string named = CCliPlatform::GetEnvironment(kDirectoryVariable);
    if (!named.empty()) return WithoutTrailingSeparators(CFileAccess::AbsolutePath(named));
    return WithoutTrailingSeparators(CCliPlatform::UserConfigDirectory());
}

CTextSources::CTextSources(const CliOptions& options) {
    const std::string named = CCliPlatform::GetEnvironment(kDirectoryVariable);
    // A wrong folder stops the run here, even when flags name both files. Without this the search
    // would quietly go on to the system or built-in files. An empty variable counts as unset.
    if (!named.empty() && !CCliPlatform::IsDirectory(named)) {
        throw CCliError::Failure(std::string(kDirectoryVariable) + " names no folder: '" + named + "'");
    }
    m_userFolder = DefaultFolder();
    // A flag names the run's files: the other one is the user's or none.
    const bool flagged = !options.templatesFile.empty() || !options.macrosFile.empty();
    // With only a templates flag, the macros still get the user folder's path, but no search
    // elsewhere: if that file is missing, LoadMacros loads nothing.
    auto source = [&](const std::string& flag, const char* fileName, const char* what) {
        Source found;
        found.named = !flag.empty();
        found.what = what;
        found.fileName = fileName;
        if (found.named) {
            found.path = flag;
        } else if (!m_userFolder.empty()) {
            found.path = CFileAccess::JoinPath(m_userFolder, fileName);
        }
        std::string absolute;
        // Each file falls back on its own: a user folder with CommTemp.txt but no Macro.txt keeps
        // its own templates and takes only the macros from elsewhere.
        if (!flagged && (found.path.empty() || !CFileAccess::QueryStatus(found.path, absolute)))
            LookElsewhere(found);
        return found;
    };
    m_templates = source(options.templatesFile, kTemplatesFileName, "templates file");
    m_macros = source(options.macrosFile, kMacrosFileName, "macro file");
}

// The first folder that has the file wins. If none has it, path becomes a label for messages, such
// as "built-in Macro.txt", so builtIn must be tested before path is opened.
void CTextSources::LookElsewhere(Source& source) {
    source.elsewhere = true;
    for (const std::string& folder : CCliPlatform::SystemDataDirectories()) {
        const std::string path = CFileAccess::JoinPath(folder, source.fileName);
        std::string absolute;
        if (!CFileAccess::QueryStatus(path, absolute)) continue;
        source.path = path;
        return;
    }
    source.builtIn = true;
    source.path = std::string("built-in ") + source.fileName;
}

// Gives the notice for the user, or an empty string when neither file fell back.
std::string CTextSources::ReadFromElsewhere() const {
    std::vector<const Source*> others;
    for (const Source* source : {&m_templates, &m_macros}) {
        if (source->elsewhere) others.push_back(source);
    }
    if (others.empty()) return std::string();
    std::string used;
    // Two built-in files share one "the built-in"; a mixed pair is joined by the loop, as in
    // "/usr/share/x/CommTemp.txt and the built-in Macro.txt".
    if (others.size() == 2 && m_templates.builtIn && m_macros.builtIn) {
        used = std::string("the built-in ") + kTemplatesFileName + " and " + kMacrosFileName;
    } else {
        for (const Source* source : others) {
            if (!used.empty()) used += " and ";
            used += source->builtIn ? "the " + source->path : source->path;
        }
    }
    const std::string which =
        others.size() == 2 ? std::string("neither file") : std::string("no ") + others.front()->fileName;
    if (m_userFolder.empty()) {
        return "using " + used + ": there is no configuration folder to look for your own in; " +
               "TAVELIN_DIR names one";
    }
    return "using " + used + ": " + m_userFolder + " has " + which + " of your own ('tavelin init' puts " +
           (others.size() == 2 ? "copies" : "a copy") + " there to edit)";
}

// False means there was nothing to read: no path, or an unnamed file that is missing. Other
// failures throw.
bool CTextSources::LoadTemplates(CTemplateFile& templates) const {
    if (m_templates.builtIn) {
        templates.LoadText(CDefaultFiles::Templates());
        return true;
    }
    if (m_templates.path.empty()) return false;
    CheckBeforeReading(m_templates);
    const ReadStatus status = templates.LoadFromPath(m_templates.path);
    CheckAfterReading(m_templates, status);
    return status == ReadStatus::Read;
}

void CTextSources::LoadMacros(CMacroExpander& expander) const {
    if (m_macros.builtIn) return expander.LoadMacroText(CDefaultFiles::Macros());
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
    // The size is tested before the store loads anything; a file of exactly kMaxFileBytes passes.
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
    if (status == ReadStatus::Read || (status == ReadStatus::Missing && !source.named)) return;
    // The store tells no reason; the system's own words come from reading again.
    std::string bytes;
    std::string reason;
    // Only the reason is wanted; the bytes are thrown away.
    if (!CCliPlatform::ReadFile(source.path, bytes, reason)) {
        throw CCliError::Failure(Unreadable(source.what, source.path) + ": " + reason);
    }
    // Reached when the second read succeeds: the store still has no contents, so the run fails,
    // only without a reason.
    throw CCliError::Failure(Unreadable(source.what, source.path));
}
