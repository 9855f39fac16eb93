/*
 * Makes a document's absolute path, then takes its file name from that.
 */
#include "cli/CDocumentName.h"

#include "fileio/CFileAccess.h"

CDocumentName::CDocumentName(const std::string& path) : path(path) {
    if (path.empty() || path == "-") return;
    fullName = CFileAccess::AbsolutePath(path);
    name = CFileAccess::FileNameOf(fullName);
}
