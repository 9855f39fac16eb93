#pragma once
#include <string>

// A document as $FILENAME$ and $FILENAMEWPATH$ give it: its name and absolute
// path, both empty without a document (no path, or "-" for standard input).
class CDocumentName {
public:
    explicit CDocumentName(const std::string& path);

    std::string path;  // as the command line gave it, for messages
    std::string name;
    std::string fullName;
};
