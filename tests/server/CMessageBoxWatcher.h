#pragma once
// Acts as a user on a message box shown by the thread under test: waits for a
// dialog window with the given caption, reads its text and icon, and presses
// OK. Runs on a thread of its own, so that the tested call can sit in the
// message box's modal loop meanwhile.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class CMessageBoxWatcher {
public:
    struct Seen {
        bool found = false;
        std::string text;       // the static control 0xFFFF
        bool errorIcon = false; // the icon is the system's error (hand) icon
        bool closed = false;    // the window went away after OK
    };

    // Starts watching at once; gives up after timeoutMs without a window.
    explicit CMessageBoxWatcher(std::string caption, DWORD timeoutMs = 15000);
    ~CMessageBoxWatcher();
    CMessageBoxWatcher(const CMessageBoxWatcher&) = delete;
    CMessageBoxWatcher& operator=(const CMessageBoxWatcher&) = delete;

    // Waits for the watcher to finish (found and closed, or timed out).
    Seen Wait();
    // Stops waiting for a box that may never come; returns what was seen.
    Seen Stop();

private:
    void Run();
    void Inspect(HWND box);

    std::string m_caption;
    DWORD m_timeoutMs;
    std::atomic<bool> m_stop{false};
    Seen m_seen;
    std::thread m_thread;
};
