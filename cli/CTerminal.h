#pragma once
#include <memory>
#include <string>

// The user's terminal, apart from standard input and output, which may carry
// the selection and the result: /dev/tty on POSIX, CONIN$ and CONOUT$ on Windows.
class CTerminal {
public:
    CTerminal();  // opens the terminal, if the process has one
    ~CTerminal();
    CTerminal(const CTerminal&) = delete;
    CTerminal& operator=(const CTerminal&) = delete;

    bool IsOpen() const;

    // Shows the label followed by a space and reads one line as the user types
    // it, with the terminal's own echo and editing. The line comes back without
    // its line end. False when the user ends the input (Ctrl-D, Ctrl-Z) instead.
    bool ReadLine(const std::string& label, std::string& line);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
