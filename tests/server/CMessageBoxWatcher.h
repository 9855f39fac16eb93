#pragma once
// Acts as a user on a message box shown by the thread under test (the thread
// that makes the watcher): waits for a dialog window of that thread, reads its
// caption, text and icon, and presses OK. Any box of that thread is taken,
// whatever its caption, so that a box with a wrong caption fails the test
// instead of leaving the tested call in its modal loop. Runs on a thread of
// its own, so that the tested call can sit in the message box's loop
// meanwhile.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class CMessageBoxWatcher {
public:
    struct Seen {
        bool found = false;
        std::string caption;
        std::string text;        // the static control 0xFFFF
        bool errorIcon = false;  // the icon is the system's error (hand) icon
        bool closed = false;     // the window went away after OK
    };

    // Starts watching the calling thread at once; gives up after timeoutMs
    // without a box.
    explicit CMessageBoxWatcher(DWORD timeoutMs = 15000);
    ~CMessageBoxWatcher();
    CMessageBoxWatcher(const CMessageBoxWatcher&) = delete;
    CMessageBoxWatcher& operator=(const CMessageBoxWatcher&) = delete;

    // Waits for the watcher to finish (found and closed, or timed out).
    Seen Wait();
    // Stops waiting for a box that may never come; returns what was seen.
    Seen Stop();

private:
    void Run();
    HWND FindBox() const;
    void Inspect(HWND box);

    const DWORD m_watchedThread;
    DWORD m_timeoutMs;
    std::atomic<bool> m_stop{false};
    Seen m_seen;
    std::thread m_thread;
};
