#pragma once
#include <memory>
#include <string>

// The user's terminal, apart from standard input and output, which may carry
// the selection and the result: /dev/tty on POSIX, CONIN$ and CONOUT$ on Windows.
class CTerminal {
public:
    // Opens the terminal, if the process has one; the answers typed are kept
    // in historyFile (POSIX; none kept where it is empty).
    explicit CTerminal(std::string historyFile);
    ~CTerminal();
    CTerminal(const CTerminal&) = delete;
    CTerminal& operator=(const CTerminal&) = delete;

    bool IsOpen() const;

    // Shows the label followed by a space and reads one line as the user types
    // it. On POSIX the line is edited with libedit (arrow keys, Home, End,
    // Delete, Backspace and the emacs keys), other escape sequences are
    // dropped whole, and Up and Down go through the answers remembered for
    // promptText; the Windows console has its own line editing and history.
    // The line comes back without its line end. False when the user ends the
    // input (Ctrl-D; Ctrl-Z and Enter on Windows) instead: nothing is taken.
    bool ReadLine(const std::string& label, const std::string& promptText, std::string& line);

    // Keeps an answer given to promptText for later runs (on POSIX in the
    // history file; the Windows console keeps its own). A history that
    // cannot be written is told on the terminal, once.
    void Remember(const std::string& promptText, const std::string& answer);

    // The history file of the configuration folder; empty where there is none to keep.
    static std::string DefaultHistoryFile();

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
