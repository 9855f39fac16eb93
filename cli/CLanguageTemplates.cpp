/*
 * Ties the language names written in a templates file's sections to the entries of the language
 * table. A name is looked up first and the entry's own name compared, so every spelling that the
 * lookup takes for one entry counts as that language. Names without an entry match nothing in the
 * first two functions; the third turns them into messages.
 */
#include "cli/CLanguageTemplates.h"

#include <algorithm>

#include "languages/CLanguageTable.h"
#include "templates/CTemplateFile.h"

void CLanguageTemplates::Select(CTemplateFile& store, const SourceLanguage& language) {
    store.SelectLanguage([&](const std::string& name) {
        const SourceLanguage* named = CLanguageTable::Named(name);
        return named && named->name == language.name;
    });
}

std::vector<const SourceLanguage*> CLanguageTemplates::LanguagesOf(const CTemplateFile& store) {
    std::vector<const SourceLanguage*> languages;
    // The table is the outer loop, so the result keeps its order and holds a language once, even
    // when several sections name it.
    for (const SourceLanguage& language : CLanguageTable::All()) {
        for (const CTemplateFile::LanguageSection& section : store.GetLanguageSections()) {
            const bool names =
                std::any_of(section.languages.begin(), section.languages.end(), [&](const std::string& name) {
                    const SourceLanguage* named = CLanguageTable::Named(name);
                    return named && named->name == language.name;
                });
            if (names) {
                languages.push_back(&language);
                break;
            }
        }
    }
    return languages;
}

std::vector<std::string> CLanguageTemplates::UnknownNames(const CTemplateFile& store,
                                                          const std::string& path) {
    std::vector<std::string> messages;
    for (const CTemplateFile::LanguageSection& section : store.GetLanguageSections()) {
        for (const std::string& name : section.languages) {
            // A name is told for each place it stands in, so one unknown name in two sections
            // gives two messages.
            if (CLanguageTable::Named(name)) continue;
            messages.push_back("'" + name + "' in " + section.startMarker + " of '" + path +
                               "' is no language tavelin knows, so no document takes that section; the "
                               "languages are " +
                               CLanguageTable::Names());
        }
    }
    return messages;
}
