// The prompts asked on a Windows console, typed as a user types into it.
// Standard input and output are not the console, as when an editor filters a
// selection through the program, so the questions go to it. The console works
// in its own code page, the engine in the ANSI one: what the user types and
// what the label shows must come across in the ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "CCliTestBase.h"
#include "win/Scoped.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kStepTimeout = std::chrono::seconds(20);

std::string Ansi(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, &out[0], bytes, nullptr, nullptr);
    return out;
}

// The program in a console of its own, with standard input empty and
// standard output in a file. This process joins the console to type into it
// and to read it. (The arguments are quoted plainly: they hold no quotes.)
class CConsoleSession {
public:
    // output names the file that takes standard output and error: a pipe
    // would stay open as long as the console, which inherits it.
    CConsoleSession(const std::string& program, const std::vector<std::string>& args,
                    const CChildProcess::Environment& environment, const std::string& output)
        : m_outputPath(output) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        win::UniqueFile nothing(
            ::CreateFileA("NUL", GENERIC_READ, share, &inherit, OPEN_EXISTING, 0, nullptr));
        win::UniqueFile out(
            ::CreateFileA(output.c_str(), GENERIC_WRITE, share, &inherit, CREATE_ALWAYS, 0, nullptr));
        if (!nothing || !out) return;

        std::string commandLine = "\"" + program + "\"";
        for (const std::string& arg : args) commandLine += " \"" + arg + "\"";
        std::string block;
        for (const std::string& entry : CChildProcess::MakeEnvironment(environment)) {
            block += entry + '\0';
        }
        block += '\0';

        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nothing.get();  // no selection
        startup.hStdOutput = out.get();
        startup.hStdError = out.get();
        PROCESS_INFORMATION info = {};
        if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE,
                              &block[0], nullptr, &startup, &info)) {
            return;
        }
        m_process.reset(info.hProcess);
        win::UniqueHandle thread(info.hThread);

        // The new console comes up a moment after the process.
        ::FreeConsole();
        const auto deadline = Clock::now() + kStepTimeout;
        while (!::AttachConsole(info.dwProcessId)) {
            if (Clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_attached = true;
        m_input.reset(::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        m_screen.reset(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    }

    ~CConsoleSession() {
        if (m_process && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.get(), 255);
        }
        Detach();
    }

    bool Started() const { return m_process && m_input && m_screen; }

    // What the console shows up to the cursor, its lines joined without the
    // blanks at their ends.
    std::wstring Screen() const {
        CONSOLE_SCREEN_BUFFER_INFO buffer = {};
        if (!::GetConsoleScreenBufferInfo(m_screen.get(), &buffer)) return std::wstring();
        std::wstring shown;
        for (SHORT row = 0; row <= buffer.dwCursorPosition.Y; ++row) {
            std::wstring line(static_cast<std::size_t>(buffer.dwSize.X), L' ');
            DWORD got = 0;
            ::ReadConsoleOutputCharacterW(m_screen.get(), &line[0], buffer.dwSize.X, {0, row}, &got);
            line.resize(got);
            if (row < buffer.dwCursorPosition.Y) {
                line.erase(line.find_last_not_of(L' ') + 1);
            } else {
                line.resize(static_cast<std::size_t>(buffer.dwCursorPosition.X));
            }
            shown += line;
        }
        return shown;
    }

    bool WaitForScreen(const std::wstring& text) const {
        const auto deadline = Clock::now() + kStepTimeout;
        while (Screen().find(text) == std::wstring::npos) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Key presses into the console's input, as the keyboard gives them.
    void Type(const std::wstring& keys) {
        std::vector<INPUT_RECORD> records;
        for (wchar_t c : keys) {
            for (BOOL down : {TRUE, FALSE}) {
                INPUT_RECORD record = {};
                record.EventType = KEY_EVENT;
                record.Event.KeyEvent.bKeyDown = down;
                record.Event.KeyEvent.wRepeatCount = 1;
                record.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
                record.Event.KeyEvent.uChar.UnicodeChar = c;
                records.push_back(record);
            }
        }
        DWORD written = 0;
        ::WriteConsoleInputW(m_input.get(), records.data(), static_cast<DWORD>(records.size()), &written);
    }

    // The exit status and standard output; -1 after the timeout.
    int Finish(std::string& out) {
        if (::WaitForSingleObject(m_process.get(), 20000) != WAIT_OBJECT_0) return -1;
        Detach();  // the console goes away with its last process
        std::ifstream file(m_outputPath, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        DWORD exitCode = 0;
        ::GetExitCodeProcess(m_process.get(), &exitCode);
        return static_cast<int>(exitCode);
    }

private:
    void Detach() {
        m_input.reset();
        m_screen.reset();
        if (m_attached) ::FreeConsole();
        m_attached = false;
    }

    std::string m_outputPath;
    win::UniqueHandle m_process;
    win::UniqueFile m_input;
    win::UniqueFile m_screen;
    bool m_attached = false;
};

std::string Narrow(const std::wstring& text) {
    std::string shown;
    for (wchar_t c : text) {
        if (c < 128) {
            shown += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            shown += code;
        }
    }
    return shown;
}

}  // namespace

class CliConsole : public CCliTestBase {};

TEST_F(CliConsole, LabelAndAnswerCrossInTheAnsiCodePage) {
    // Letters that the ANSI code page and the console's code page hold at
    // different bytes.
    const std::wstring prompt = L"Gr\u00f6\u00dfe";
    const std::wstring answer = L"\u00e9t\u00e9 \u00e0 M\u00fcnchen";
    const std::string templates = Write("CommTemp.txt", "[ANOTHER_TEMPL_T]<$ASKTOUSER" + Ansi(prompt) +
                                                            "$|$ASKTOUSERNote$>[~ANOTHER_TEMPL_T]");

    CConsoleSession session(Program(), {"template", "T", "--templates", templates}, m_environment,
                            PathOf("out.bin"));
    ASSERT_TRUE(session.Started()) << "no console for tavelin.exe (error " << ::GetLastError() << ")";
    ASSERT_TRUE(session.WaitForScreen(L" : ")) << Narrow(session.Screen());
    EXPECT_EQ(Narrow(prompt + L" : "), Narrow(session.Screen()));
    session.Type(answer + L"\r");
    // Ctrl-Z and Enter ends the console's input: like closing the dialog.
    ASSERT_TRUE(session.WaitForScreen(L"Note : ")) << Narrow(session.Screen());
    session.Type(L"dropped\x1a\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out));
    EXPECT_BYTES("<" + Ansi(answer) + "|>", out);
}
