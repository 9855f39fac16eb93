#include "options/CUserMacroPage.h"

#include "resources/resource.h"
#include "win/CRedrawOff.h"
#include "win/ErrorBox.h"

CUserMacroPage::CUserMacroPage() : CDialogBase(IDD_USER_MACRO_PAGE) {}

INT_PTR CUserMacroPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        // The sheet asks the page to give up its data when it is left or closed
        // with OK. The value is taken and never used; every notification keeps
        // the sheet's default handling.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(PSN_KILLACTIVE)) ExchangeData(false);
        return FALSE;
    }
    return CDialogBase::HandleMessage(message, wParam, lParam);
}

BOOL CUserMacroPage::OnInitDialog() {
    m_macroList = ::GetDlgItem(Window(), IDC_MACRO_LIST);
    ExchangeData(true);
    FillMacroList();
    return TRUE;  // the sheet sets the first focus
}

void CUserMacroPage::OnCommand(int id, int notification) {
    if (id == IDC_MACRO_LIST) {
        if (notification == LBN_SELCHANGE) OnSelChangeMacroList();
        return;
    }
    if (notification != BN_CLICKED) return;
    switch (id) {
        case IDC_EDIT_MACRO_FILE: OnEditMacroFile(); break;
        case IDC_RELOAD_MACRO_FILE: OnReloadMacroFile(); break;
        case IDC_EDIT_COMMENT_TEMPLATE: OnEditCommentTemplate(); break;
        case IDC_RELOAD_COMMENT_TEMPLATE: OnReloadCommentTemplate(); break;
        default: break;
    }
}

void CUserMacroPage::FillMacroList() {
    if (!m_commands || !m_macroList) return;
    const CMacroExpander& expander = m_commands->Expander();
    const std::vector<std::string>& names = expander.GetMacroNames();
    const std::vector<std::string>& values = expander.GetMacroValues();

    // The lists are parallel; the shorter bound only guards the snapshot's index.
    const size_t count = names.size() < values.size() ? names.size() : values.size();
    size_t nameBytes = 0;
    for (size_t i = 0; i < count; ++i) nameBytes += names[i].size() + 1;

    m_valueSnapshot.clear();
    m_valueSnapshot.reserve(count);
    // Filled in one go, with room for every name reserved up front: a list that
    // repaints for each name takes minutes for a Macro.txt of 10,000 macros.
    win::CRedrawOff redrawOff(m_macroList);
    ::SendMessageA(m_macroList, LB_RESETCONTENT, 0, 0);
    ::SendMessageA(m_macroList, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(nameBytes));
    for (size_t i = 0; i < count; ++i) {
        m_valueSnapshot.push_back(values[i]);
        ::SendMessageA(m_macroList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    }
}

void CUserMacroPage::OnSelChangeMacroList() {
    if (!m_macroList) return;
    const LRESULT selected = ::SendMessageA(m_macroList, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || selected < 0) return;
    const auto index = static_cast<size_t>(selected);
    if (index >= m_valueSnapshot.size()) return;
    m_value = m_valueSnapshot[index];
    ExchangeData(true);
}

void CUserMacroPage::OnEditMacroFile() {
    if (!m_commands) return;
    const std::string path = m_commands->Expander().GetMacroFilePath();
    m_commands->OpenDocument(path);
}

void CUserMacroPage::OnReloadMacroFile() {
    if (!m_commands) return;
    CMacroExpander& expander = m_commands->Expander();
    if (expander.ReloadMacroFile() == ReadStatus::Unreadable)
        win::ShowUnreadableFile(expander.GetMacroFilePath());
    FillMacroList();
}

void CUserMacroPage::OnEditCommentTemplate() {
    if (!m_commands) return;
    const std::string path = m_commands->Templates().GetFilePath();
    m_commands->OpenDocument(path);
}

void CUserMacroPage::OnReloadCommentTemplate() {
    if (!m_commands) return;
    CTemplateFile& templates = m_commands->Templates();
    if (templates.Reload() == ReadStatus::Unreadable) {
        win::ShowUnreadableFile(templates.GetFilePath());
        return;
    }
    // Read as it is; a template with faults is refused when a command would use it.
    const std::vector<CTemplateFile::Fault> faults = templates.Faults();
    if (faults.empty()) return;
    std::string told =
        "The comment templates were read again, but these cannot be used until they are mended:";
    for (const CTemplateFile::Fault& fault : faults)
        told += "\n\n" + CTemplateFile::Told(fault, templates.GetFilePath());
    win::ShowErrorBox(told);
}

void CUserMacroPage::ExchangeData(bool toControls) {
    if (toControls) {
        SetItemText(IDC_MACRO_VALUE, m_value);
    } else {
        m_value = GetItemText(IDC_MACRO_VALUE);
    }
}
