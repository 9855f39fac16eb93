#pragma once
#include <string>

struct CliOptions;
class CTemplateFile;
class CMacroExpander;

// Finds the template file and the user macro file, and loads them into the
// add-in's own stores. A file named on the command line must be readable; one
// at the default place may be missing (no templates, no macros), but a file
// that is there and cannot be read is an error either way.
class CTextSources {
public:
    explicit CTextSources(const CliOptions& options);  // throws CCliError

    void LoadTemplates(CTemplateFile& templates) const;
    void LoadMacros(CMacroExpander& expander) const;

    // Where the templates came from, for messages.
    const std::string& GetTemplatesPath() const { return m_templatesPath; }

    static const char* const kTemplatesFileName;  // "CommTemp.txt"
    static const char* const kMacrosFileName;     // "Macro.txt"

private:
    std::string m_directory;  // the add-in directory, for the files not named by a flag
    std::string m_templatesPath;
    bool m_templatesNamed = false;
    std::string m_macrosPath;
    bool m_macrosNamed = false;
};
