#include "cli/CTerminal.h"

#include <windows.h>

#include "cli/NativeFile.h"
#include "win/AnsiText.h"
#include "win/Scoped.h"

struct CTerminal::Handles {
    win::UniqueFile input;
    win::UniqueFile output;
};

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// The label is in the ANSI code page, as all the engine's text; a console
// shows it in its own code page, so it goes out as wide characters. Nothing
// sensible can be done about a terminal that refuses it.
void Show(HANDLE output, const std::string& text) {
    if (!IsConsole(output)) {
        (void)WriteAll(output, text);
        return;
    }
    const std::wstring wide = win::ToWide(text);
    DWORD done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!::WriteConsoleW(output, wide.data() + done, static_cast<DWORD>(wide.size()) - done, &written,
                             nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

// Reads up to and including the line feed; false when the input ends first.
// A console gives what the user typed in its own code page to ReadFile, so
// it is read as wide characters and made ANSI, the engine's code page.
bool ReadUpToLineFeed(HANDLE input, std::string& line) {
    if (IsConsole(input)) {
        std::wstring wide;
        while (wide.find(L'\n') == std::wstring::npos) {
            wchar_t buffer[256];
            DWORD got = 0;
            if (!::ReadConsoleW(input, buffer, 256, &got, nullptr) || got == 0) return false;
            wide.append(buffer, got);
        }
        line = win::ToAnsi(wide.data(), static_cast<int>(wide.size()));
        return true;
    }
    while (line.find('\n') == std::string::npos) {
        char buffer[256];
        DWORD got = 0;
        if (!::ReadFile(input, buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
        line.append(buffer, got);
    }
    return true;
}

// Line input with echo while the user answers; the old mode comes back afterwards.
class LineMode {
public:
    explicit LineMode(HANDLE input) : m_input(input) {
        m_saved = ::GetConsoleMode(input, &m_old) != 0;
        if (m_saved) {
            ::SetConsoleMode(input, m_old | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
        }
    }
    ~LineMode() {
        if (m_saved) ::SetConsoleMode(m_input, m_old);
    }
    LineMode(const LineMode&) = delete;
    LineMode& operator=(const LineMode&) = delete;

private:
    HANDLE m_input;
    DWORD m_old = 0;
    bool m_saved = false;
};

}  // namespace

// The console keeps its own history.
std::string CTerminal::DefaultHistoryFile() { return std::string(); }

CTerminal::CTerminal(std::string) : m_handles(std::make_unique<Handles>()) {
    m_handles->input.reset(::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                         nullptr));
    m_handles->output.reset(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                          nullptr));
    if (m_handles->input && !IsConsole(m_handles->input.get())) m_handles->input.reset();
}

CTerminal::~CTerminal() = default;

bool CTerminal::IsOpen() const { return m_handles->input && m_handles->output; }

// The console keeps its own history of what was typed (Up, F7).
bool CTerminal::ReadLine(const std::string& label, const std::string&, std::string& line) {
    line.clear();
    if (!IsOpen()) return false;
    LineMode lineMode(m_handles->input.get());
    Show(m_handles->output.get(), label + " ");

    if (!ReadUpToLineFeed(m_handles->input.get(), line)) {
        line.clear();
        return false;
    }
    line.erase(line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Ctrl-Z and Enter ends the console's input; what was typed before it on
    // the line goes too, as when the dialog is closed.
    if (line.find('\x1a') != std::string::npos) {
        line.clear();
        return false;
    }
    return true;
}

void CTerminal::Remember(const std::string&, const std::string&) {}
