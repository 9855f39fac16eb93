/*
 * Gathers in its constructor what a run over a tree needs, and afterwards answers questions from
 * it: the templates of each language, the values comments are compared with, the number of workers
 * and the files. The stores are read before the paths are walked, since the languages found in the
 * template store help decide which files a folder gives. The later methods are const or static and
 * leave the object as it was built. The paths for file comments are made from the current folder
 * as it was at construction.
 */
#include "cli/CTreeInputs.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/CCommandLine.h"
#include "cli/CLanguageTemplates.h"
#include "cli/CTextSources.h"
#include "cli/TemplateMessages.h"
#include "comments/CCommentFinder.h"
#include "fileio/CFileAccess.h"
#include "languages/SourceLanguage.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"
#include "text/DisplayWidth.h"

namespace {

// Extensions given in the options replace the whole set, and the languages of the store then add
// nothing. Without them each language adds its extensions and file names to what a new
// CSourceKinds already takes.
CSourceKinds KindsOf(const TreeOptions& tree, const std::vector<const SourceLanguage*>& languages) {
    if (!tree.extensions.empty()) return CSourceKinds(tree.extensions);
    CSourceKinds kinds;
    for (const SourceLanguage* language : languages) kinds.Add(language->extensions, language->fileNames);
    return kinds;
}

bool IsSeparator(char c) { return c == '/' || c == CFileAccess::kSeparator; }

// Comments are looked for laid by the display columns of UTF-8 text first, as
// this program lays them, then by bytes, as the add-in does; the Windows
// build lays by bytes only, as the add-in.
std::vector<layout::Measure> MeasuresFor(const std::vector<const CommentTemplate*>& templates,
                                         const std::vector<std::string>& macroValues) {
#ifdef _WIN32
    (void)templates, (void)macroValues;
    return {layout::Measure::Bytes};
#else
    const auto utf8 = [](const std::string& text) { return text::IsValidUtf8(text); };
    // Display columns are used only when all the texts are valid UTF-8: one template or macro
    // value in another encoding leaves bytes as the single measure for the whole run.
    const bool all = std::all_of(templates.begin(), templates.end(),
                                 [&](const CommentTemplate* t) { return utf8(t->text); }) &&
                     std::all_of(macroValues.begin(), macroValues.end(), utf8);
    if (!all) return {layout::Measure::Bytes};
    return {layout::Measure::DisplayColumns, layout::Measure::Bytes};
#endif
}

}  // namespace

// The options are kept by reference and read again by LanguageOf and NamesOf, so they must outlive
// this object.
CTreeInputs::CTreeInputs(const CliOptions& options) : m_options(options) {
    std::vector<const SourceLanguage*> languages;
    try {
        const CTextSources sources(options);
        // Said once, so that a user without files of their own knows whose are read.
        const std::string elsewhere = sources.ReadFromElsewhere();
        if (!elsewhere.empty()) CCliPlatform::WriteStandardError("tavelin: " + elsewhere + "\n");
        CTemplateFile store;
        if (!sources.LoadTemplates(store)) {
            throw CCliError::Failure("no templates file found at '" + sources.GetTemplatesPath() +
                                     "', so no comment made from the templates can be found; "
                                     "give --templates FILE");
        }
        for (const std::string& message : CLanguageTemplates::UnknownNames(store, sources.GetTemplatesPath()))
            CCliPlatform::WriteStandardError("tavelin: warning: " + message + "\n");
        templatemessages::RefuseFaults(store.Faults(), sources.GetTemplatesPath());
        // The plain templates are copied out before the loop below selects a language in the same
        // store. TemplatesOf falls back on them for a language without an entry in the map.
        m_templates = CCommentFinder::TemplatesOf(store);
        languages = CLanguageTemplates::LanguagesOf(store);
        for (const SourceLanguage* language : languages) {
            CLanguageTemplates::Select(store, *language);
            m_languageTemplates[language->name] = CCommentFinder::TemplatesOf(store);
        }
        CMacroExpander expander;
        sources.LoadMacros(expander);
        m_today.macroNames = expander.GetMacroNames();
        m_today.macroValues = expander.GetMacroValues();
    } catch (const CCliError& error) {
        // A general failure while the stores are loaded becomes kUnreadable; an error with another
        // code passes on unchanged.
        if (error.GetCode() != CCliError::kFailure) throw;
        throw CCliError(CCliError::kUnreadable, error.what());
    }
    m_today.also.date = options.tree.alsoDate;
    m_today.also.project = options.tree.alsoProject;
    m_today.also.macros = options.tree.alsoMacros;
    m_today.project = options.project;
    m_today.hasDate = options.hasDate;
    m_today.date = options.date;
    // The pointers lead into m_templates and the map, which are both filled by now, and serve just
    // for the call of MeasuresFor.
    std::vector<const CommentTemplate*> all;
    for (const CommentTemplate& t : m_templates) all.push_back(&t);
    for (const auto& language : m_languageTemplates) {
        for (const CommentTemplate& t : language.second) all.push_back(&t);
    }
    m_today.measures = MeasuresFor(all, m_today.macroValues);

    // hardware_concurrency may give 0 when the number is not known, and the floor of 1 still
    // leaves one worker. A positive jobs option is taken as it is, even above the number of cores.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_jobs = options.tree.jobs > 0 ? static_cast<unsigned>(options.tree.jobs) : cores;
    m_currentFolder = CFileAccess::AbsolutePath(".");
    m_walk = std::make_unique<CTreeWalk>(KindsOf(options.tree, languages), options.tree.git);
    for (const std::string& path : options.tree.paths) m_walk->Add(path);
}

const std::vector<CommentTemplate>& CTreeInputs::TemplatesOf(const SourceLanguage& language) const {
    const auto found = m_languageTemplates.find(language.name);
    return found == m_languageTemplates.end() ? m_templates : found->second;
}

const SourceLanguage& CTreeInputs::LanguageOf(const std::string& path) const {
    return m_options.LanguageFor(path);
}

DocumentNames CTreeInputs::NamesOf(const std::string& path) const {
    DocumentNames names;
    if (path.empty()) return names;
    // The name is cut from the absolute path in both cases; a document root changes the full name
    // alone.
    const std::string absolute = CFileAccess::AbsolutePath(path);
    names.name = CFileAccess::FileNameOf(absolute);
    names.fullName = m_options.tree.documentRoot.empty() ? absolute : RootedPath(absolute);
    return names;
}

// The root, then the path from the current folder (a path outside it whole),
// joined with the separator the root is written with: a Windows root on a
// Linux machine gives the path the add-in would show there.
std::string CTreeInputs::RootedPath(const std::string& absolutePath) const {
    // With the current folder /w/proj and the root C:\work, the file /w/proj/src/a.cpp is cut to
    // /src/a.cpp, loses its leading separator, becomes src\a.cpp and is returned as
    // C:\work\src\a.cpp.
    std::string rest = absolutePath;
    const std::string& folder = m_currentFolder;
    // An equal beginning is not enough: with the folder /a/b the path /a/bc/x.c must stay whole,
    // so a separator has to follow. A folder such as / ends in one itself, and the next character
    // then already belongs to a name.
    if (rest.size() > folder.size() && rest.compare(0, folder.size(), folder) == 0 &&
        (IsSeparator(rest[folder.size()]) || IsSeparator(folder.back()))) {
        rest = rest.substr(folder.size());
    }
    while (!rest.empty() && IsSeparator(rest.front())) rest.erase(0, 1);
    std::string root = m_options.tree.documentRoot;
    // A root with backslashes and no slash gets backslashes; one with both, or with neither, gets
    // slashes.
    const char separator =
        root.find('\\') != std::string::npos && root.find('/') == std::string::npos ? '\\' : '/';
    for (char& c : rest) {
        if (IsSeparator(c)) c = separator;
    }
    while (root.size() > 1 && IsSeparator(root.back())) root.pop_back();
    // The root / keeps its one separator and gets no second: / and a.c give /a.c.
    if (!root.empty() && !IsSeparator(root.back())) root += separator;
    return root + rest;
}

CTreeInputs::Reading CTreeInputs::Read(const std::string& path, std::string& text, std::string& reason) {
    // A file over the size limit is told from other failures by the text of its reason, so
    // ReadFile has to hand over TooLargeReason unaltered for this to work.
    if (!CCliPlatform::ReadFile(path, text, reason))
        return reason == CCliPlatform::TooLargeReason() ? Reading::TooLarge : Reading::Unreadable;
    return IsBinary(text) ? Reading::Binary : Reading::Text;
}

// An empty text is not binary, as there is no byte to find in it.
bool CTreeInputs::IsBinary(const std::string& text) { return std::memchr(text.data(), '\0', text.size()); }
