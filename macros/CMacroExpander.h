#pragma once
// The expansion engine: built-in macros, user macros and prompts, laid into
// comment boxes so that their right border keeps its column. The line layout,
// the argument list and the prompt pass are units of their own (LineLayout.h,
// ArgumentList.h, CPromptPass.h); the engine runs them in order.
#include <string>
#include <vector>

#include "fileio/CFileAccess.h"
#include "macros/ArgumentList.h"
#include "macros/CMacroFile.h"
#include "macros/PromptMode.h"

class IHostTexts;
class IClock;
class IUserPrompt;

class CMacroExpander {
public:
    CMacroExpander();
    virtual ~CMacroExpander();

    std::string Expand(std::string text, PromptMode promptMode);
    // Writes one line per argument of the declaration in place of
    // "$FUNCTIONARGUMENT$"; shortfall, when given, learns what they could not show.
    std::string ExpandFunctionArguments(std::string templateText, std::string declaration,
                                        arglist::Shortfall* shortfall = nullptr);

    // Not owned. Without host texts every built-in value is empty.
    void SetHostAccess(IHostTexts* hostAccess) { m_hostAccess = hostAccess; }
    // Not owned. Null means the machine's local date.
    void SetClock(IClock* clock) { m_clock = clock; }
    // Not owned. Without a prompt every question is answered with the empty text.
    void SetUserPrompt(IUserPrompt* prompt) { m_userPrompt = prompt; }

    // The user macro store.
    void SetDirectory(const std::string& directory) { m_directory = directory; }
    ReadStatus LoadMacroFile(const std::string& fileName);  // the directory's file of that name
    ReadStatus LoadMacroFileFromPath(const std::string& path);
    ReadStatus ReloadMacroFile();
    std::string GetMacroFilePath() const { return m_macroFile.GetPath(); }
    const std::vector<std::string>& GetMacroNames() const { return m_macroNames; }
    const std::vector<std::string>& GetMacroValues() const { return m_macroValues; }

private:
    void RefreshBuiltInMacros();
    // scratch: a buffer for the passes to write into, kept from one macro to the next.
    std::string ExpandBuiltInMacros(std::string text, std::string& scratch) const;
    std::string ExpandUserMacros(std::string text, std::string& scratch) const;
    std::string ExpandPromptsInLines(std::string text, std::string& scratch);
    std::string ExpandPromptsPlain(std::string text, std::string& scratch);
    std::string ExpandPrompts(std::string text, PromptMode mode, std::string& scratch);
    std::string AskUser(const std::string& label);

    std::string m_directory;
    std::vector<std::string> m_macroValues;
    std::vector<std::string> m_macroNames;
    CMacroFile m_macroFile;
    std::vector<std::string> m_builtInNames;
    std::vector<std::string> m_builtInValues;
    IHostTexts* m_hostAccess = nullptr;
    IClock* m_clock = nullptr;
    IUserPrompt* m_userPrompt = nullptr;
};
