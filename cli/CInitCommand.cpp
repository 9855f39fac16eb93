/*
 * Puts the two default files where a later run without flags looks for them, since the folder and
 * both names come from CTextSources. The folder is settled and made first; then each file is
 * created only where none exists, and its outcome is printed before the next is tried.
 */
#include "cli/CInitCommand.h"

#include <string>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CDefaultFiles.h"
#include "cli/CTextSources.h"
#include "fileio/CFileAccess.h"

void CInitCommand::Run() {
    const std::string folder = CTextSources::DefaultFolder();
    // Stops before anything is made on disk: an empty folder means that neither TAVELIN_DIR nor a
    // user configuration folder is known.
    if (folder.empty()) {
#ifdef _WIN32
        const char* const unknown = "APPDATA is not set";
#else
        const char* const unknown = "neither XDG_CONFIG_HOME nor HOME is set";
#endif
        throw CCliError::Failure(std::string("cannot tell where to write the default files: ") + unknown +
                                 "; set TAVELIN_DIR to the folder");
    }
    CCliPlatform::MakeFolders(folder);

    struct DefaultFile {
        const char* name;
        const char* what;
        std::string bytes;
    };
    // Both texts are built here, before the loop creates the first file.
    const DefaultFile files[] = {
        {CTextSources::kTemplatesFileName, "the default templates", CDefaultFiles::Templates()},
        {CTextSources::kMacrosFileName, "the default user macros", CDefaultFiles::Macros()},
    };
    for (const DefaultFile& file : files) {
        const std::string path = CFileAccess::JoinPath(folder, file.name);
        // Told one by one: a failure with the second leaves the first written.
        if (CCliPlatform::CreateNewFile(path, file.bytes)) {
            CCliPlatform::WriteStandardOutput("Wrote " + path + ", " + file.what + ".\n");
        } else {
            CCliPlatform::WriteStandardOutput("Kept " + path + ", which is there already.\n");
        }
    }
    CCliPlatform::WriteStandardOutput("tavelin reads both from " + folder +
                                      "; edit them to make the comments your own.\n");
}
