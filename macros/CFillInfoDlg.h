#pragma once
// The modal "Fill Information" dialog: a label naming what is asked, a
// one-line answer field and an OK button. Escape and the close box cancel,
// which leaves the answer empty.
#include <windows.h>

#include <string>

#include "win/CDialogBase.h"

class CFillInfoDlg : public win::CDialogBase {
public:
    CFillInfoDlg();

    void SetPrompt(const std::string& prompt) { m_strPrompt = prompt; }
    const std::string& GetAnswer() const { return m_strAnswer; }

protected:
    // saveAndValidate false: members into the controls; true: the answer back.
    void DoDataExchange(bool saveAndValidate);
    BOOL OnInitDialog() override;
    void OnOK();
    void OnCancel();
    void OnShowWindow();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int notification) override;

private:
    std::string m_strAnswer;
    std::string m_strPrompt;
};
