#pragma once
// The expansion engine: built-in macros, user macros and prompts, laid into
// comment boxes so that their right border keeps its column. The line layout,
// the argument list and the prompt pass are units of their own (LineLayout.h,
// ArgumentList.h, CPromptScan.h, CPiecePromptPass.h); the engine
// runs them in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "declarations/DeclarationSyntax.h"
#include "fileio/CFileAccess.h"
#include "macros/ArgumentList.h"
#include "macros/CMacroFile.h"
#include "macros/CMacroPass.h"
#include "macros/LineLayout.h"
#include "macros/PromptMode.h"
#include "settings/Settings.h"

class IHostTexts;
class IClock;
class IUserPrompt;
class CMacroNames;
class COpenEnds;

class CMacroExpander {
public:
    CMacroExpander();
    virtual ~CMacroExpander();

    // The text is read, never copied whole: the passes write new texts.
    // Throws CExpansionTooLarge when a text it builds would pass the limit
    // that CExpansionTooLarge.h gives for the template, the values and the
    // answers given so far, and CTemplateFault before anything is done for a
    // template whose settings lines are malformed (CTemplateText.h); nothing else.
    std::string Expand(const std::string& text, PromptMode promptMode);
    // Writes one line per argument of the declaration in place of "$FUNCTIONARGUMENT$",
    // each with the prompt for its description.
    std::string ExpandFunctionArguments(std::string templateText, std::string declaration);
    // The function comment: the argument lines, then Expand in prompt mode 1, in
    // one call, so that an argument whose prompt token cannot stand in its line
    // is asked all the same and its answer laid in after it (ArgumentList.h).
    std::string ExpandFunctionComment(const std::string& templateText, const std::string& declaration);
    // The two steps of ExpandFunctionComment for a caller that has the
    // arguments without their declaration (as ParseArguments gives them): the
    // template with their argument lines, and a text of those lines expanded
    // with their placeholders.
    arglist::ArgumentLines LayArgumentList(const std::string& templateText,
                                           const std::vector<std::string>& arguments) const;
    std::string ExpandWithLabelledPrompts(const std::string& text, PromptMode promptMode,
                                          const CLabelledPrompts& labelled);

    // Not owned. Without host texts every built-in value is empty.
    void SetHostAccess(IHostTexts* hostAccess) { m_hostAccess = hostAccess; }
    // Not owned. Null means the machine's local date.
    void SetClock(IClock* clock) { m_clock = clock; }
    // Not owned. The value of each built-in macro by name, in place of those
    // the host texts and the clock give (a name not there: the empty text);
    // null to find them again.
    void SetBuiltInValues(const std::map<std::string, std::string>* values) { m_givenBuiltIns = values; }
    // How padding and wrapping count: bytes (the default, the add-in's way) or
    // the display columns of UTF-8 text, for a caller whose texts are UTF-8.
    void SetMeasure(layout::Measure measure) { m_measure = measure; }
    // Not owned. Without a prompt every question is answered with the empty text.
    void SetUserPrompt(IUserPrompt* prompt) { m_userPrompt = prompt; }
    // How the template lays its values out, where its text has no settings lines.
    void SetTemplateSettings(const TemplateSettings& settings) { m_settings = settings; }
    const TemplateSettings& GetTemplateSettings() const { return m_settings; }
    // How the declarations of function comments are read: C and C++ unless told.
    void SetDeclarationSyntax(DeclarationSyntax syntax) { m_declarations = syntax; }
    DeclarationSyntax GetDeclarationSyntax() const { return m_declarations; }

    // The user macro store.
    void SetDirectory(const std::string& directory) { m_directory = directory; }
    ReadStatus LoadMacroFile(const std::string& fileName);  // the directory's file of that name
    ReadStatus LoadMacroFileFromPath(const std::string& path);
    void LoadMacroText(std::string fileText);  // a Macro.txt read from nowhere
    ReadStatus ReloadMacroFile();
    std::string GetMacroFilePath() const { return m_macroFile.GetPath(); }
    const std::vector<std::string>& GetMacroNames() const { return m_macroNames; }
    const std::vector<std::string>& GetMacroValues() const { return m_macroValues; }
    // Puts these user macros in place of the ones read: for an engine that
    // writes a comment with the values that stood in it.
    void SetMacros(std::vector<std::string> names, std::vector<std::string> values);

    // The names of the built-in macros (BuiltInMacros.h) in the order they are replaced.
    static const std::vector<std::string>& BuiltInNames();
    // A built-in or user value of this many bytes or more is laid into its
    // lines; a shorter one is put into the whole text at once.
    static constexpr std::size_t kWrapThreshold = 30;

private:
    void RefreshBuiltInMacros();
    // The built-in macros, then the user macros, in one scan.
    // Into m_expanded; aliases: the placeholders of macros that end a line (COpenEnds).
    void ExpandMacros(const std::string& text, const std::vector<std::string>* aliases);
    const CMacroNames& MacroNamesIndex(const std::vector<MacroDefinition>& macros);
    std::string ExpandPromptsInLines(const std::string& text);
    std::string ExpandPromptsPlain(const std::string& text);
    std::string ExpandPrompts(const std::string& text, PromptMode mode);
    std::string AskUser(const std::string& label);
    arglist::ArgumentLines LayArguments(const std::string& templateText,
                                        const std::string& declaration) const;
    // The lines laid with these texts reserved (the placeholder tokens share no
    // start with any prompt in them), given bytes the expansion was given.
    arglist::ArgumentLines LayArguments(const std::string& templateText,
                                        const std::vector<std::string>& arguments,
                                        std::vector<const std::string*> reserved, std::size_t given) const;

    std::string m_directory;
    std::vector<std::string> m_macroValues;
    std::vector<std::string> m_macroNames;
    CMacroFile m_macroFile;
    std::vector<std::string> m_builtInNames;
    std::vector<std::string> m_builtInValues;
    IHostTexts* m_hostAccess = nullptr;
    IClock* m_clock = nullptr;
    const std::map<std::string, std::string>* m_givenBuiltIns = nullptr;
    IUserPrompt* m_userPrompt = nullptr;
    // The names searched, built-in, user and placeholders, kept until they change.
    std::unique_ptr<CMacroNames> m_namesIndex;
    std::vector<std::string> m_indexedNames;
    layout::Measure m_measure = layout::Measure::Bytes;
    DeclarationSyntax m_declarations = DeclarationSyntax::C;
    TemplateSettings m_settings;
    layout::Context m_context;  // of the expansion under way
    std::size_t m_given = 0;    // its template, values and answers so far, in bytes
    std::string m_expanded;     // the macros' result, its buffer kept
    // Set while ExpandFunctionComment runs Expand.
    const CLabelledPrompts* m_labelled = nullptr;
    // The open ends of the expansion under way, and the answers to their
    // prompts, which are asked once wherever else they stand.
    const COpenEnds* m_openEnds = nullptr;
    std::map<std::string, std::string> m_openAnswers;
};
