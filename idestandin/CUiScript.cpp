/*
 * Queues user actions as closures and plays them on a second thread against windows that the
 * calling thread has opened. The chained methods add entries to m_steps; Start notes the windows
 * already there and launches Run, which hands each step a window driver and a string for the
 * reason of a failure. m_callReturned links the two threads: Finish sets it, which ends the
 * driver's pending waits and Run's watch loop, and then joins. The queue must be complete before
 * Start, because Run reads m_steps without a lock; m_failures has its own mutex.
 */
#include "idestandin/CUiScript.h"

#include <utility>

namespace standin {

namespace {

constexpr DWORD kWatchIntervalMs = 30;
// Windows the runner may close when something went wrong.
const char* const kModalClasses[] = {"#32770", "#32768"};

// Keeps a failure on one line by writing line breaks as escapes: the letter a, CR LF and the
// letter b come out as 'a\r\nb'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

CUiScript::CUiScript(DWORD stepTimeoutMs) : m_stepTimeoutMs(stepTimeoutMs) {}

CUiScript::~CUiScript() {
    // Destroying a std::thread that is still joinable terminates the process, so the runner is
    // ended here if Finish was not called. The failures it returns are dropped.
    if (m_thread.joinable()) Finish();
}

CUiScript& CUiScript::Do(std::string description, Step step) {
    m_steps.push_back(Entry{std::move(description), std::move(step)});
    return *this;
}

HWND CUiScript::WaitForPrompt(CWindowDriver& driver, std::string* label, std::string& why) {
    // Excluding the last prompt keeps a second prompt step from picking up the dialog that the
    // step before has just dealt with. When the wait fails, why stays empty and Run takes the
    // driver's LastError instead.
    HWND dialog = driver.WaitForWindow(WindowQuery::Dialog(kPromptTitle).Excluding(m_lastPrompt));
    if (!dialog) return nullptr;
    if (!::GetDlgItem(dialog, kPromptAnswerId)) {
        why = "the 'Fill Information' dialog has no answer field 1000";
        return nullptr;
    }
    if (label) *label = driver.GetControlText(dialog, kPromptLabelId);
    m_lastPrompt = dialog;
    return dialog;
}

CUiScript& CUiScript::AnswerPrompt(std::string answer, std::string* label) {
    return Do("answer the prompt with " + Quoted(answer),
              [this, answer, label](CWindowDriver& driver, std::string& why) {
                  HWND dialog = WaitForPrompt(driver, label, why);
                  return dialog && driver.SetEditText(dialog, kPromptAnswerId, answer) &&
                         driver.ClickButton(dialog, IDOK) && driver.WaitUntilGone(dialog);
              });
}

CUiScript& CUiScript::TypePromptAnswer(std::string answer, std::string* label) {
    return Do("type " + Quoted(answer) + " into the prompt and press Enter",
              [this, answer, label](CWindowDriver& driver, std::string& why) {
                  HWND dialog = WaitForPrompt(driver, label, why);
                  // Enter is sent only after the field shows the whole answer; otherwise typing
                  // still under way, or gone astray, could submit a partial text.
                  return dialog && driver.TypeIntoControl(dialog, kPromptAnswerId, answer) &&
                         driver.WaitForControlText(dialog, kPromptAnswerId, answer) &&
                         driver.PressKeyIn(dialog, VK_RETURN) && driver.WaitUntilGone(dialog);
              });
}

CUiScript& CUiScript::CancelPrompt(CancelBy how, std::string typedFirst, std::string* label) {
    // Indexed by the value of CancelBy, so the order must match the enum: CloseMessage is 2 and
    // gives "WM_CLOSE".
    static const char* const names[] = {"Escape", "the close box", "WM_CLOSE", "IDCANCEL"};
    return Do(
        std::string("leave the prompt with ") + names[static_cast<int>(how)],
        [this, how, typedFirst, label](CWindowDriver& driver, std::string& why) {
            HWND dialog = WaitForPrompt(driver, label, why);
            if (!dialog) return false;
            if (!typedFirst.empty() && !(driver.TypeIntoControl(dialog, kPromptAnswerId, typedFirst) &&
                                         driver.WaitForControlText(dialog, kPromptAnswerId, typedFirst))) {
                return false;
            }
            bool sent = false;
            switch (how) {
                case CancelBy::EscapeKey: sent = driver.PressKeyIn(dialog, VK_ESCAPE); break;
                case CancelBy::CloseBox: sent = driver.SystemClose(dialog); break;
                case CancelBy::CloseMessage: sent = driver.Close(dialog); break;
                case CancelBy::CancelCommand: sent = driver.PressCancel(dialog); break;
            }
            // Sending the request is not enough: a dialog that stays open fails the step here, not
            // in some later step.
            return sent && driver.WaitUntilGone(dialog);
        });
}

CUiScript& CUiScript::AcceptMessageBox(std::string caption, MessageBoxSeen* seen) {
    return Do("press OK in the message box " + Quoted(caption),
              [caption, seen](CWindowDriver& driver, std::string&) {
                  HWND box = driver.WaitForMessageBox(caption);
                  if (!box) return false;
                  // The box is read before OK is pressed, since its text and icon are gone once it
                  // closes.
                  if (seen) {
                      seen->caption = caption;
                      seen->text = driver.GetMessageBoxText(box);
                      seen->icon = driver.GetMessageBoxIcon(box);
                  }
                  return driver.PressOk(box) && driver.WaitUntilGone(box);
              });
}

CUiScript& CUiScript::ChooseMenuItem(int index, std::vector<MenuItem>* items) {
    return Do("choose item " + std::to_string(index) + " of the pop-up menu",
              [index, items](CWindowDriver& driver, std::string& why) {
                  HWND menu = driver.WaitForPopupMenu();
                  if (!menu) return false;
                  std::vector<MenuItem> shown = driver.ReadPopupMenu(menu);
                  // Handed out before the index is checked, so the caller can see what the menu
                  // held even when the step fails.
                  if (items) *items = shown;
                  // Items count from 0: in a menu of 3, index 3 fails. The menu is then dismissed,
                  // so that the call showing it can return.
                  if (index >= static_cast<int>(shown.size())) {
                      why = "the menu has only " + std::to_string(shown.size()) + " items";
                      driver.DismissMenu(menu);
                      return false;
                  }
                  return driver.ChooseMenuItem(menu, index);
              });
}

CUiScript& CUiScript::DismissMenu(std::vector<MenuItem>* items) {
    return Do("dismiss the pop-up menu", [items](CWindowDriver& driver, std::string&) {
        HWND menu = driver.WaitForPopupMenu();
        if (!menu) return false;
        if (items) *items = driver.ReadPopupMenu(menu);
        return driver.DismissMenu(menu);
    });
}

CUiScript& CUiScript::WithDialog(std::string title,
                                 std::function<bool(CWindowDriver&, HWND, std::string&)> act) {
    return Do("act on the dialog " + Quoted(title), [title, act](CWindowDriver& driver, std::string& why) {
        HWND dialog = driver.WaitForDialog(title);
        // A null dialog skips act. act runs on the runner thread and may leave why empty if the
        // driver's LastError tells the reason.
        return dialog && act(driver, dialog, why);
    });
}

void CUiScript::Start() {
    // A second Start while the runner has not been joined does nothing.
    if (m_thread.joinable()) return;
    CWindowDriver driver;
    m_preexisting.clear();
    for (const char* cls : kModalClasses) {
        WindowQuery query;
        query.className = cls;
        // Hidden windows are noted too, so one that exists now and is shown later still counts as
        // there from the start.
        query.visibleOnly = false;
        for (HWND window : driver.FindWindowsNow(query)) m_preexisting.insert(window);
    }
    // Must run on the calling thread, because PeekMessage sees only the queue of the thread that
    // calls it. The flags are reset before the thread exists, so Run cannot meet an old
    // m_callReturned and give up at once.
    DiscardPendingInput();
    m_callReturned = false;
    m_finished = false;
    m_thread = std::thread([this] { Run(); });
}

std::vector<std::string> CUiScript::Finish() {
    // No thread means never started or already finished. Steps that never ran count as a failure,
    // recorded once thanks to m_finished; a repeated Finish returns the same list again.
    if (!m_thread.joinable()) {
        if (!m_finished) {
            m_finished = true;
            if (!m_steps.empty()) RecordFailure("the script was never started");
        }
    } else {
        // Has to come before join: Run leaves its watch loop only when this flag is set, so the
        // join would otherwise never return.
        m_callReturned = true;
        m_thread.join();
        m_finished = true;
        DiscardPendingInput();
    }
    std::lock_guard<std::mutex> lock(m_failuresLock);
    return m_failures;
}

std::vector<std::string> CUiScript::RunWhile(const std::function<void()>& call) {
    // If call throws, Finish is skipped here and the destructor joins the thread instead.
    Start();
    call();
    return Finish();
}

void CUiScript::DiscardPendingInput() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
    while (::PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
}

void CUiScript::RecordFailure(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_failuresLock);
    m_failures.push_back(text);
}

bool CUiScript::IsForeign(HWND window) const { return m_preexisting.count(window) == 0; }

bool CUiScript::CloseStrayWindows(bool report) {
    // 200 ms in place of the default 10000 keeps the driver's waits short, so that one stubborn
    // window does not hold up a whole pass.
    CWindowDriver driver(200);
    bool found = false;
    for (const char* cls : kModalClasses) {
        WindowQuery query;
        query.className = cls;
        for (HWND window : driver.FindWindowsNow(query)) {
            if (!IsForeign(window)) continue;
            found = true;
            // insert().second is true only the first time, so a window that survives several
            // passes is reported once. With report false nothing is entered in m_reported.
            if (report && m_reported.insert(window).second) {
                std::string what = std::string("an unexpected ") + cls + " window";
                std::string title = driver.GetText(window);
                if (!title.empty()) what += " " + Quoted(title);
                // 0xFFFF is the id of a message box's text control; a dialog without it is
                // reported by class and title alone.
                if (::GetDlgItem(window, 0xFFFF))
                    what += " saying " + Quoted(driver.GetMessageBoxText(window));
                RecordFailure(what + " was shown; the script closed it");
            }
            // A menu gets Escape both as a posted message and as a key press, a dialog gets
            // Cancel, OK and WM_CLOSE in turn, as a window need not react to every one of them.
            // One that stays is tried again in the next pass.
            if (std::string(cls) == "#32768") {
                ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
                driver.PressKey(VK_ESCAPE);
            } else {
                driver.PressCancel(window);
                driver.PressOk(window);
                driver.Close(window);
            }
        }
    }
    return found;
}

void CUiScript::Run() {
    CWindowDriver driver(m_stepTimeoutMs);
    // Without the flag, a step waiting for a window that can no longer come would hold Finish in
    // join until the step's timeout.
    driver.SetCancelFlag(&m_callReturned);
    bool failed = false;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        std::string why;
        if (!m_steps[i].step(driver, why)) {
            // The step's own reason wins, then the driver's last error, then a bare "failed", so
            // the report is never without a reason. The number counts from 1: i = 0 is reported as
            // step 1.
            if (why.empty()) why = driver.LastError();
            if (why.empty()) why = "failed";
            if (m_callReturned) why += " (the call under test had already returned)";
            RecordFailure("step " + std::to_string(i + 1) + " (" + m_steps[i].description + "): " + why);
            failed = true;
            break;
        }
    }
    // Whatever is still shown keeps the call under test from returning. After
    // a failure the windows are closed without a report each: the failure says it.
    while (!m_callReturned) {
        // With all steps done, a window still appearing is itself the failure and is reported. The
        // loop also runs after a successful script, until Finish sets the flag.
        CloseStrayWindows(!failed);
        ::Sleep(kWatchIntervalMs);
    }
}

}  // namespace standin
