#pragma once
// idestandin.exe's user: while the main thread runs the add-in's commands, a
// background thread answers every "Fill Information" dialog from the answers
// (typing into the real dialog: the answer into field 1000, then OK), picks
// or dismisses the template menu, and presses OK in message boxes and other
// dialogs, telling what it saw and did.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace standin {

class CPromptResponder {
public:
    using Printer = std::function<void(const std::string& line)>;

    explicit CPromptResponder(Printer print) : m_print(std::move(print)) {}
    ~CPromptResponder() { Stop(); }
    CPromptResponder(const CPromptResponder&) = delete;
    CPromptResponder& operator=(const CPromptResponder&) = delete;

    // PROMPT=ANSWER lines (LF or CR LF); empty lines and lines beginning with
    // # are skipped. Returns the number (from 1) of the first line without
    // "=", or 0.
    int SetAnswers(const std::string& fileText);
    // The template menu: item from 1, 0 dismisses it.
    void SetMenuItem(int item) { m_menuItem = item; }

    void Start();
    void Stop();
    // Prompts left without an answer, menus whose item did not exist, and steps that failed.
    int Problems() const { return m_problems.load(); }

private:
    void Run();
    bool FindAnswer(const std::string& prompt, std::string& answer) const;
    void Say(const std::string& line);
    void Problem(const std::string& line);
    bool AnswerPrompt(HWND dialog);
    bool HandleMenu(HWND menu);
    bool HandleOtherDialog(HWND dialog);

    Printer m_print;
    std::vector<std::string> m_answers;
    std::atomic<int> m_menuItem{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_problems{0};
    std::set<HWND> m_done;
    std::set<HWND> m_preexisting;
    std::thread m_thread;
};

}  // namespace standin
