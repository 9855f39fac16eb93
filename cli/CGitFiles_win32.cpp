/*
 * Runs git ls-files as a child process and reads the names from one pipe. A process gets its
 * arguments as a single string here, so the folder goes through Quoted first. Git's error text
 * goes to NUL, which leaves the exit status to tell of a failure.
 */
#include "cli/CGitFiles.h"

#include <windows.h>

#include "cli/CCliPlatform.h"
#include "win/Scoped.h"

namespace {

// One argument of a command line as the C runtime reads it back.
std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only in front of a quote, where n of them become 2n + 1:
        // one backslash and a quote turn into three backslashes and a quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

}  // namespace

bool CGitFiles::List(const std::string& folder, std::vector<std::string>& files, std::string& reason) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    win::UniqueHandle readEnd, writeEnd;
    // Both ends start out inheritable; the read end is then withdrawn, so that of this pipe git
    // gets only the end it writes to.
    if (!::CreatePipe(readEnd.put(), writeEnd.put(), &inherit, 0)) {
        reason = CCliPlatform::ReasonOf(::GetLastError());
        return false;
    }
    ::SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    win::UniqueFile nul(::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul.get();
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = nul.get();
    std::string commandLine =
        "git -C " + Quoted(folder) + " ls-files -z --cached --others --exclude-standard";
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process)) {
        const DWORD error = ::GetLastError();
        reason = error == ERROR_FILE_NOT_FOUND ? "git is not installed (not found on PATH)"
                                               : CCliPlatform::ReasonOf(error);
        return false;
    }
    const win::UniqueHandle child(process.hProcess), thread(process.hThread);
    // ReadFile reports the end only once no write handle is left, so this copy must go before the
    // loop.
    writeEnd.reset();
    std::string out;
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        out.append(buffer, got);
    ::WaitForSingleObject(child.get(), INFINITE);
    // Starts as a failure, so that a status that cannot be read does not pass for success.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.get(), &exitCode);
    if (exitCode != 0) {
        reason = "git ls-files failed (exit status " + std::to_string(exitCode) + ")";
        return false;
    }
    files = NamesOf(out);
    return true;
}
