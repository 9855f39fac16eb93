#pragma once
// Reader of the user macro file "Macro.txt": definitions "#@ name = value @#".
#include <string>
#include <vector>

#include "fileio/CFileAccess.h"

class CMacroFile {
public:
    CMacroFile();
    virtual ~CMacroFile();

    // Fills names and values (parallel, file order) from the file at path.
    // Missing: nothing changes. Unreadable: m_path is updated, the lists stay.
    ReadStatus Read(const std::string& path, std::vector<std::string>& names,
                    std::vector<std::string>& values);
    // The same from a text read from nowhere: the text a program carries for want of a file.
    void ReadText(std::string fileText, std::vector<std::string>& names, std::vector<std::string>& values);

    // Splits one definition at its first "="; false when there is none.
    // Name and value come back trimmed.
    static bool SplitEntry(const std::string& definition, std::string& name, std::string& value);

    const std::string& GetPath() const { return m_path; }

private:
    void ParseDefinitions(std::vector<std::string>& names, std::vector<std::string>& values) const;

    std::string m_path;
    std::string m_endDelimiter;
    std::string m_startDelimiter;
    std::string m_fileText;
};
