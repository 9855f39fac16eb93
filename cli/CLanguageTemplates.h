#pragma once
// Which sections of the templates file a document's language takes: the
// sections given for it, where the file has them, else the plain ones.
#include <string>
#include <vector>

struct SourceLanguage;
class CTemplateFile;

class CLanguageTemplates {
public:
    // Makes the store hand out the templates of that language.
    static void Select(CTemplateFile& store, const SourceLanguage& language);
    // The languages that the store's sections name, in the table's order.
    static std::vector<const SourceLanguage*> LanguagesOf(const CTemplateFile& store);
    // What the store's sections name that is no language of the table, one
    // message each ("'pyhton' in [FILE COMMENT pyhton] is no language
    // tavelin knows..."); path names the file.
    static std::vector<std::string> UnknownNames(const CTemplateFile& store, const std::string& path);
};
