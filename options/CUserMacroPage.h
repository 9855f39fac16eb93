#pragma once
// The one page of the options sheet: lists the user macros, shows the value of
// the selected one, opens "Macro.txt" or the comment template file in the IDE
// and makes either store read its file again. It never writes a file.
#include <windows.h>

#include <string>
#include <vector>

#include "options/IMacroPageCommands.h"
#include "win/CDialogBase.h"

class CUserMacroPage : public win::CDialogBase {
public:
    CUserMacroPage();

    // Not owned; must outlive the page's window.
    void SetCommandObject(IMacroPageCommands* commands) { m_commands = commands; }

    // Refills the list and the value snapshot from the engine's user macros;
    // leaves the value field alone and selects nothing.
    void FillMacroList();

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void OnSelChangeMacroList();
    void OnEditMacroFile();
    void OnReloadMacroFile();
    void OnEditCommentTemplate();
    void OnReloadCommentTemplate();

    // toControls: m_value into field 1004; otherwise the field into m_value.
    void ExchangeData(bool toControls);

    IMacroPageCommands* m_commands = nullptr;
    HWND m_macroList = nullptr;
    std::string m_value;
    // Entry i is the value of list item i, as it was when the list was filled.
    std::vector<std::string> m_valueSnapshot;
};
