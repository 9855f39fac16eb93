#include "macros/CFillInfoPrompt.h"

#include "macros/CFillInfoDlg.h"

std::string CFillInfoPrompt::AskUser(const std::string& label) {
    CFillInfoDlg dialog;
    dialog.SetPrompt(label);
    // Cancelled, closed or not shown at all: the answer stays empty.
    dialog.RunModal(m_module, nullptr);
    return dialog.GetAnswer();
}
