#pragma once
// The languages Tavelin tells apart, in one table: a document's language
// comes from --language (or an editor's file type), else from its file's
// name and extension; C and C++ where neither tells.
#include <string>
#include <vector>

#include "languages/SourceLanguage.h"

class CLanguageTable {
public:
    static const std::vector<SourceLanguage>& All();
    // C and C++: the language of a document that nothing else tells.
    static const SourceLanguage& Default();
    // The language of that name or other name, in any letter case; an
    // editor's mode name may end in "-mode" or "-ts-mode" (python-ts-mode).
    // Null where the table has none.
    static const SourceLanguage* Named(const std::string& name);
    // The language of a file by its name (Makefile, CMakeLists.txt) or its
    // extension, in any letter case; Default() for one the table lacks.
    static const SourceLanguage& OfPath(const std::string& path);
    // The names of All(), comma-separated, for messages.
    static std::string Names();
};
