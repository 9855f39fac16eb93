/*
 * Polls for new windows on a background thread and deals with each one according to its kind:
 * prompt, popup menu or other dialog. SetAnswers fills the list that FindAnswer searches, and the
 * list has no lock, so load the answers before Start. Start notes the windows already open and
 * launches Run, which hands new ones to the handler for their kind. Stop ends the loop and joins
 * the thread. The printer is called on that background thread, while the menu choice, stop flag
 * and problem count are atomics shared with the caller.
 */
#include "idestandin/CPromptResponder.h"

#include "idestandin/CCallLog.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"
#include "macros/PromptSyntax.h"

namespace standin {

int CPromptResponder::SetAnswers(const std::string& fileText) {
    // The former answers go first, so when a bad line stops the reading, only the lines before it
    // are in effect.
    m_answers.clear();
    size_t start = 0;
    int number = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        // Skipped lines count too, so the number matches the text file: "A=1", an empty line, "#x"
        // and "B" give 4.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // A prompt may hold "=" itself ("bStrict = false_ARGUMENT"), so lines are
        // matched by their beginning, not split.
        if (line.find('=') == std::string::npos) return number;
        m_answers.push_back(line);
    }
    return 0;
}

bool CPromptResponder::FindAnswer(const std::string& prompt, std::string& answer) const {
    const std::string key = prompt + "=";
    // Searching from the end lets a later line override an earlier one for the same prompt. With
    // the line "a=b=c", prompt "a" gets "b=c" and prompt "a=b" gets "c".
    for (auto it = m_answers.rbegin(); it != m_answers.rend(); ++it) {
        if (it->compare(0, key.size(), key) == 0) {
            answer = it->substr(key.size());
            return true;
        }
    }
    return false;
}

void CPromptResponder::Say(const std::string& line) {
    if (m_print) m_print(line);
}

void CPromptResponder::Problem(const std::string& line) {
    // The atomic count lets Problems be read from another thread while Run is working.
    ++m_problems;
    Say(line);
}

void CPromptResponder::Start() {
    // A thread that has not been joined yet makes a second Start do nothing.
    if (m_thread.joinable()) return;
    CWindowDriver driver;
    // Windows open before the start belong to someone else, so their handles are noted before the
    // thread exists and Run passes over them.
    for (const WindowQuery& query : {WindowQuery::AnyDialog(), WindowQuery::PopupMenu()}) {
        for (HWND window : driver.FindWindowsNow(query)) m_preexisting.insert(window);
    }
    // This must be reset before the thread is created, or a restart after Stop would leave Run's
    // loop at once.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void CPromptResponder::Stop() {
    m_stop = true;
    // Run looks at the flag only between passes, so this wait lasts until the windows of the
    // current pass have been handled.
    if (m_thread.joinable()) m_thread.join();
}

bool CPromptResponder::AnswerPrompt(HWND dialog) {
    CWindowDriver driver;
    const std::string label = driver.GetControlText(dialog, CUiScript::kPromptLabelId);
    const std::string prompt = prompts::PromptTextOf(label);
    std::string answer;
    if (FindAnswer(prompt, answer)) {
        Say("   Fill Information: " + CCallLog::Quote(label) + " <- " + CCallLog::Quote(answer));
    } else {
        // A prompt without an answer counts as a problem but is still confirmed with empty text,
        // so that the dialog closes. A line "PROMPT=" is a found, empty answer and counts as none.
        Problem("   Fill Information: " + CCallLog::Quote(label) +
                ": no answer in the answers file; OK with nothing");
    }
    // The steps stop at the first failure, and waiting for the window to go confirms that OK was
    // accepted.
    if (!driver.SetEditText(dialog, CUiScript::kPromptAnswerId, answer) ||
        !driver.ClickButton(dialog, IDOK) || !driver.WaitUntilGone(dialog)) {
        Problem("   Fill Information: " + driver.LastError());
        return false;
    }
    return true;
}

bool CPromptResponder::HandleMenu(HWND menu) {
    CWindowDriver driver;
    const std::vector<MenuItem> items = driver.ReadPopupMenu(menu);
    std::string shown;
    for (size_t i = 0; i < items.size(); ++i) {
        shown += (i ? ", " : "") + std::to_string(i + 1) + " " + CCallLog::Quote(items[i].text) + " (" +
                 std::to_string(items[i].id) + ")";
    }
    Say("   template menu: " + (shown.empty() ? std::string("no items") : shown));
    // Read once, so that the range check and the choice use the same number even if SetMenuItem is
    // called meanwhile.
    const int item = m_menuItem.load();
    // With two items, a setting of 3 is reported as a problem and the menu is dismissed, while 0
    // dismisses it without a problem.
    if (item < 1 || item > static_cast<int>(items.size())) {
        if (item > 0) Problem("   template menu: there is no item " + std::to_string(item));
        Say("   template menu: dismissed");
        return driver.DismissMenu(menu);
    }
    Say("   template menu: chose " + CCallLog::Quote(items[static_cast<size_t>(item - 1)].text));
    // The setting counts from 1 and the driver from 0, so item 1 is passed as 0.
    if (driver.ChooseMenuItem(menu, item - 1)) return true;
    Problem("   template menu: " + driver.LastError());
    return false;
}

bool CPromptResponder::HandleOtherDialog(HWND dialog) {
    CWindowDriver driver;
    const std::string title = driver.GetText(dialog);
    if (::GetDlgItem(dialog, 0xFFFF)) {
        Say("   message box " + CCallLog::Quote(title) + " (" + ToString(driver.GetMessageBoxIcon(dialog)) +
            " icon): " + CCallLog::Quote(driver.GetMessageBoxText(dialog)) + "; OK");
    } else {
        Say("   dialog " + CCallLog::Quote(title) + ": OK");
    }
    return driver.PressOk(dialog) && driver.WaitUntilGone(dialog);
}

void CPromptResponder::Run() {
    CWindowDriver driver;
    while (!m_stop) {
        bool acted = false;
        for (HWND dialog : driver.FindWindowsNow(WindowQuery::AnyDialog())) {
            if (m_preexisting.count(dialog) || m_done.count(dialog)) continue;
            // Marked before it is handled, so a dialog whose handling fails is not tried again on
            // the next pass.
            m_done.insert(dialog);
            acted = true;
            // Class, title and answer field must all match, so another dialog with the same title
            // but no such field just gets OK.
            if (CWindowDriver::GetClass(dialog) == "#32770" &&
                driver.GetText(dialog) == CUiScript::kPromptTitle &&
                ::GetDlgItem(dialog, CUiScript::kPromptAnswerId)) {
                AnswerPrompt(dialog);
            } else {
                HandleOtherDialog(dialog);
            }
        }
        for (HWND menu : driver.FindWindowsNow(WindowQuery::PopupMenu())) {
            if (m_preexisting.count(menu) || m_done.count(menu)) continue;
            m_done.insert(menu);
            acted = true;
            HandleMenu(menu);
        }
        // The pause comes only after an idle pass, so a window that follows directly on a handled
        // one is looked for at once.
        if (!acted) ::Sleep(20);
    }
}

}  // namespace standin
