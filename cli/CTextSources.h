#pragma once
#include <string>

#include "fileio/CFileAccess.h"

struct CliOptions;
class CTemplateFile;
class CMacroExpander;

// Finds the template file and the user macro file, and loads them into the
// add-in's own stores, each read once by its path. A file named on the
// command line must be there, and names the run's files: the other one may
// be missing from the user's folder (no templates, no macros). Without flags
// a file the user has none of is the installation's (the system's data
// folders), else the one the program carries. A file that is there and
// cannot be read is an error either way.
class CTextSources {
public:
    explicit CTextSources(const CliOptions& options);  // throws CCliError

    // False when there is no templates file at the default place (or no
    // folder to look in), which leaves the store empty.
    bool LoadTemplates(CTemplateFile& templates) const;
    void LoadMacros(CMacroExpander& expander) const;

    // Where the templates come from, for messages.
    const std::string& GetTemplatesPath() const { return m_templates.path; }

    // Which files are read that are not the user's own, and why, for a note
    // told once; empty when both are the user's or named by flags.
    std::string ReadFromElsewhere() const;

    // The folder that holds the two files when no flag names them: the one
    // named by TAVELIN_DIR, else the user's configuration folder; empty when
    // neither is known. Whether it is there is not looked at.
    static std::string DefaultFolder();

    static const char* const kTemplatesFileName;  // "CommTemp.txt"
    static const char* const kMacrosFileName;     // "Macro.txt"

private:
    struct Source {
        std::string path;        // empty: no folder to look in, so no file
        bool named = false;      // given by a flag, so it must be there
        bool builtIn = false;    // the program's own text; path then names it for messages
        bool elsewhere = false;  // not in the user's folder: the system's, or the built-in one
        const char* what = "";
        const char* fileName = "";
    };
    // The user has no such file: the system's, else the built-in one.
    static void LookElsewhere(Source& source);
    // Throw unless the store may read the file, and when its read failed.
    static void CheckBeforeReading(const Source& source);
    static void CheckAfterReading(const Source& source, ReadStatus status);

    Source m_templates;
    Source m_macros;
    std::string m_userFolder;  // where the user's own are looked for; empty when unknown
};
