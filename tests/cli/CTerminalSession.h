#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "CChildProcess.h"

// The program on a pseudo-terminal, as a user at the keyboard meets it, with
// standard input and output on pipes, as when an editor filters a selection
// through it. Every wait has a timeout, so a program that hangs fails the test.
class CTerminalSession {
public:
    CTerminalSession(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input, const CChildProcess::Environment& environment);
    ~CTerminalSession();
    CTerminalSession(const CTerminalSession&) = delete;
    CTerminalSession& operator=(const CTerminalSession&) = delete;

    bool Started() const { return m_pid > 0 && m_master >= 0; }
    pid_t GetPid() const { return m_pid; }

    // Reads what the terminal shows until it holds text (after what an earlier
    // wait found); false after the step's timeout.
    bool WaitForScreen(const std::string& text);
    void Type(const std::string& keys);
    // Reads standard output to its end and waits for the exit; -1 after the
    // timeout, 128 + N after signal N.
    int Finish(std::string& out);

    const std::string& Screen() const { return m_screen; }
    // Whether the terminal is in the mode a shell leaves it in: lines edited
    // by the terminal itself, with echo.
    bool IsCooked() const;

private:
    pid_t m_pid = -1;
    int m_master = -1;
    int m_out = -1;
    bool m_ended = false;
    std::string m_screen;
    std::size_t m_seen = 0;
};
