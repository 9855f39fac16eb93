#pragma once
// A queue of user actions that a background thread performs while the test's
// own thread is inside a modal call (a command that shows a message box, the
// "Fill Information" dialog, the template menu or the options sheet).
//
//   CUiScript script;
//   script.AnswerPrompt("Reads tokens", &label).AcceptMessageBox("Tavelin", &box);
//   script.Start();
//   ide.RunCommand("FileComment");            // returns once the windows are done
//   EXPECT_EQ(script.Finish(), std::vector<std::string>{});
//
// Steps run in order. The first failing step ends the script; from then on,
// and also for a window that appears after the last step, the runner closes
// every dialog and menu of the process, so that the modal call returns and
// the test fails instead of hanging. Finish() tells pending waits that the
// call has returned (no further window can come) and returns the failures.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "idestandin/CWindowDriver.h"

namespace standin {

// What a message box showed.
struct MessageBoxSeen {
    std::string caption;
    std::string text;
    MessageBoxIcon icon = MessageBoxIcon::None;
};

// How a prompt is left without OK.
enum class CancelBy { EscapeKey, CloseBox, CloseMessage, CancelCommand };

class CUiScript {
public:
    // false means failed; why may be left empty when driver.LastError() says it.
    using Step = std::function<bool(CWindowDriver& driver, std::string& why)>;

    // The "Fill Information" dialog as the user sees it.
    static constexpr const char* kPromptTitle = "Fill Information";
    static constexpr int kPromptAnswerId = 1000;
    static constexpr int kPromptLabelId = 1001;

    explicit CUiScript(DWORD stepTimeoutMs = CWindowDriver::kDefaultTimeoutMs);
    ~CUiScript();
    CUiScript(const CUiScript&) = delete;
    CUiScript& operator=(const CUiScript&) = delete;

    CUiScript& Do(std::string description, Step step);

    // Waits for the "Fill Information" dialog, reads its label into *label,
    // puts the answer into the field (WM_SETTEXT) and clicks OK.
    CUiScript& AnswerPrompt(std::string answer, std::string* label = nullptr);
    // The same through the keyboard: types the answer (the field has the focus) and presses Enter.
    CUiScript& TypePromptAnswer(std::string answer, std::string* label = nullptr);
    // Types typedFirst (if any), then leaves the dialog without OK.
    CUiScript& CancelPrompt(CancelBy how, std::string typedFirst = std::string(),
                            std::string* label = nullptr);
    // Waits for a message box with that caption, reads it and presses OK.
    CUiScript& AcceptMessageBox(std::string caption, MessageBoxSeen* seen = nullptr);
    // Waits for the pop-up menu, reads its items and picks item index (from 0) by keyboard.
    CUiScript& ChooseMenuItem(int index, std::vector<MenuItem>* items = nullptr);
    // Waits for the pop-up menu, reads its items and dismisses it with Escape.
    CUiScript& DismissMenu(std::vector<MenuItem>* items = nullptr);
    // Waits for a dialog with that title and hands it to act.
    CUiScript& WithDialog(std::string title, std::function<bool(CWindowDriver&, HWND, std::string&)> act);

    // Starts the runner thread. Windows already shown now are never touched.
    void Start();
    // Ends the script (see above) and returns one line per failure; empty when all went well.
    std::vector<std::string> Finish();
    // Start, call, Finish.
    std::vector<std::string> RunWhile(const std::function<void()>& call);

private:
    struct Entry {
        std::string description;
        Step step;
    };

    void Run();
    void RecordFailure(const std::string& text);
    bool IsForeign(HWND window) const;
    // Drops key and mouse input still queued for the calling thread: a key
    // pressed for a window that closed first would otherwise reach the next
    // dialog or menu and answer it.
    static void DiscardPendingInput();
    // Closes every dialog and menu of the process not there at Start; true if it found one.
    bool CloseStrayWindows(bool report);
    // Waits for a prompt dialog other than the last one handled.
    HWND WaitForPrompt(CWindowDriver& driver, std::string* label, std::string& why);

    DWORD m_stepTimeoutMs;
    std::vector<Entry> m_steps;
    std::set<HWND> m_preexisting;
    std::set<HWND> m_reported;
    HWND m_lastPrompt = nullptr;

    std::atomic<bool> m_callReturned{false};
    std::mutex m_failuresLock;
    std::vector<std::string> m_failures;
    std::thread m_thread;
    bool m_finished = false;
};

}  // namespace standin
