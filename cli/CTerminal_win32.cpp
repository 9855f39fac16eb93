#include "cli/CTerminal.h"

#include <windows.h>

#include "win/Scoped.h"

struct CTerminal::Handles {
    win::UniqueFile input;
    win::UniqueFile output;
};

namespace {

void WriteAll(HANDLE output, const std::string& bytes) {
    DWORD done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!::WriteFile(output, bytes.data() + done, static_cast<DWORD>(bytes.size()) - done,
                         &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

// Line input with echo while the user answers; the old mode comes back afterwards.
class LineMode {
public:
    explicit LineMode(HANDLE input) : m_input(input) {
        m_saved = ::GetConsoleMode(input, &m_old) != 0;
        if (m_saved) {
            ::SetConsoleMode(
                input, m_old | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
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

CTerminal::CTerminal() : m_handles(std::make_unique<Handles>()) {
    m_handles->input.reset(::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    m_handles->output.reset(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    DWORD mode = 0;
    if (m_handles->input && !::GetConsoleMode(m_handles->input.get(), &mode)) {
        m_handles->input.reset();
    }
}

CTerminal::~CTerminal() = default;

bool CTerminal::IsOpen() const { return m_handles->input && m_handles->output; }

bool CTerminal::ReadLine(const std::string& label, std::string& line) {
    line.clear();
    if (!IsOpen()) return false;
    LineMode lineMode(m_handles->input.get());
    WriteAll(m_handles->output.get(), label + " ");

    for (;;) {
        char buffer[256];
        DWORD got = 0;
        if (!::ReadFile(m_handles->input.get(), buffer, sizeof buffer, &got, nullptr) || got == 0) {
            line.clear();
            return false;
        }
        line.append(buffer, got);
        if (line.find('\n') != std::string::npos) break;
    }
    line.erase(line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Ctrl-Z and Enter ends the console's input.
    if (!line.empty() && line[0] == '\x1a') {
        line.clear();
        return false;
    }
    return true;
}
