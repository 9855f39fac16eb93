#pragma once
// The comment template store: reads "CommTemp.txt" and hands out the file,
// function and change-log templates and the named extra templates.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileio/CFileAccess.h"

class CTemplateFile {
public:
    CTemplateFile();
    virtual ~CTemplateFile();

    void SetDirectory(const std::string& directory);
    // Reads directory + separator + fileName. A missing file keeps everything
    // as it was; an unreadable one keeps the previous text and templates.
    ReadStatus Load(const std::string& fileName);
    // Reads the file at path, as Load does with the path it joins: for a
    // caller that names the file itself, such as the command line.
    ReadStatus LoadFromPath(const std::string& path);
    // Takes the text as the file's, read from nowhere: the text a program
    // carries for want of a file.
    void LoadText(std::string fileText);
    ReadStatus Reload();  // Load(m_fileName)

    std::string GetFilePath() const;  // m_directory, separator, m_fileName
    const std::string& GetDirectory() const { return m_directory; }

    std::string GetFileComment() const { return SectionText(m_fileComment); }
    std::string GetFunctionComment() const { return SectionText(m_functionComment); }
    std::string GetChangeLogComment() const { return SectionText(m_changeLogComment); }
    const std::vector<std::string>& GetTemplateNames() const { return m_templateNames; }
    const std::vector<std::string>& GetTemplateBodies() const { return m_templateBodies; }
    // The same texts moved out, for a caller that needs one of them once and
    // so need not copy it: a fixed section takes the file's text with it,
    // cut down to the section, and the store hands out the three fixed
    // sections again (and reads them back on a reload that reads nothing)
    // only after a load that reads a file.
    std::string TakeFileComment() { return TakeSection(m_fileComment); }
    std::string TakeFunctionComment() { return TakeSection(m_functionComment); }
    std::string TakeChangeLogComment() { return TakeSection(m_changeLogComment); }
    std::string TakeTemplateBody(std::size_t index) { return std::move(m_templateBodies.at(index)); }

    static const char* const kNotFound;  // "NOT FOUND IN FILE"

    // A fixed section may be given again for some languages: its start
    // marker with a blank and their names before the "]" ("[FILE COMMENT
    // python, shell]"), its end marker that start marker with "~" after the
    // "[". The add-in reads none of them; the command line takes the
    // section of the document's language, where there is one, in place of
    // the plain one.
    enum class SectionKind { File, Function, ChangeLog };
    struct LanguageSection {
        SectionKind kind;
        std::string startMarker;
        std::string endMarker;
        std::vector<std::string> languages;  // the names as written, in their order
    };
    // In the order of their start markers in the file.
    const std::vector<LanguageSection>& GetLanguageSections() const { return m_languageSections; }
    // The body of GetLanguageSections()[index], as a fixed section's is
    // handed out: kNotFound for one empty or not closed.
    std::string GetLanguageSectionBody(std::size_t index) const;
    // Makes the file, function and change-log templates the first section of
    // each that names a language isLanguage says yes to, the plain ones
    // where there is none (until the next load, or choice).
    void SelectLanguage(const std::function<bool(const std::string&)>& isLanguage);
    // The markers of the section the template of that kind now comes from.
    const std::string& StartMarkerOf(SectionKind kind) const;
    const std::string& EndMarkerOf(SectionKind kind) const;

    // What is wrong with a template of the file, as CTemplateText finds it.
    struct Fault {
        std::string startMarker;  // of the template's section
        std::string what;         // "the function comment", "the template 'Doxygen'"
        int line;                 // of the file, from 1
        std::string message;
    };
    // Those of every template the store hands out, in the file's order of sections.
    std::vector<Fault> Faults() const;
    // Those of the template with this start marker.
    std::vector<Fault> FaultsOf(const std::string& startMarker) const;
    // "PATH, line N, in WHAT: MESSAGE.", for a message to the user.
    static std::string Told(const Fault& fault, const std::string& path);

    // The markers of the three fixed sections, and how an extra template's
    // start marker begins ("[ANOTHER_TEMPL_" + name + "]"); an end marker is
    // its start marker with "~" after the "[".
    static const char* const kFileCommentStart;
    static const char* const kFileCommentEnd;
    static const char* const kFunctionCommentStart;
    static const char* const kFunctionCommentEnd;
    static const char* const kChangeLogCommentStart;
    static const char* const kChangeLogCommentEnd;
    static const char* const kExtraTemplateStart;

private:
    // Where a fixed section's body stands in the file's text: nowhere (no
    // start marker), not closed (kNotFound) or between begin and end.
    struct Section {
        enum class State { Missing, NotClosed, Body } state = State::Missing;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    ReadStatus ReadFile(const std::string& path);
    void ExtractTemplates();  // from m_fileText
    Section FindSection(const std::string& startMarker, const std::string& endMarker) const;
    std::string SectionText(const Section& section) const;
    std::string_view BodyOf(const Section& section) const;  // empty where it has none
    std::string TakeSection(const Section& section);
    void ScanExtraTemplates();
    void ScanLanguageSections();

    std::string m_directory;
    std::string m_fileName;
    std::string m_fileText;
    Section m_fileComment;
    Section m_functionComment;
    Section m_changeLogComment;
    std::string m_fileCommentStart, m_fileCommentEnd;
    std::string m_functionCommentStart, m_functionCommentEnd;
    std::string m_changeLogCommentStart, m_changeLogCommentEnd;
    std::vector<std::string> m_templateNames;
    std::vector<std::string> m_templateBodies;
    std::vector<LanguageSection> m_languageSections;
    std::vector<Section> m_languageBodies;  // by the index of m_languageSections
    // The markers of the sections the three templates come from, by SectionKind.
    std::string m_chosenStart[3], m_chosenEnd[3];
};
