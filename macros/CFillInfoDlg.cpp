#include "macros/CFillInfoDlg.h"

#include "resources/resource.h"
#include "text/TextOps.h"

CFillInfoDlg::CFillInfoDlg() : CDialogBase(IDD_FILL_INFORMATION) {}

void CFillInfoDlg::DoDataExchange(bool saveAndValidate) {
    if (!saveAndValidate) {
        SetItemText(IDC_PROMPT_LABEL, m_strPrompt);
        SetItemText(IDC_ANSWER, m_strAnswer);
        return;
    }
    // The answer lands inside one line of a comment box: a pasted line
    // break must not split the box, so only the first line counts.
    m_strAnswer = text::FirstLineOf(GetItemText(IDC_ANSWER));
}

BOOL CFillInfoDlg::OnInitDialog() {
    DoDataExchange(false);
    return TRUE;  // let the dialog manager set the default focus
}

void CFillInfoDlg::OnOK() {
    DoDataExchange(true);
    ::EndDialog(Window(), IDOK);
}

void CFillInfoDlg::OnCancel() { ::EndDialog(Window(), IDCANCEL); }

void CFillInfoDlg::OnShowWindow() {
    // The user types the answer at once instead of starting on OK, the first
    // item in the tab order.
    if (HWND answer = ::GetDlgItem(Window(), IDC_ANSWER)) ::SetFocus(answer);
}

INT_PTR CFillInfoDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOWWINDOW) {
        OnShowWindow();
        return FALSE;  // the dialog manager's own handling still runs
    }
    return CDialogBase::HandleMessage(message, wParam, lParam);
}

void CFillInfoDlg::OnCommand(int id, int /*notification*/) {
    if (id == IDOK) OnOK();
    if (id == IDCANCEL) OnCancel();
}
