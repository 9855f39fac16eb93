/*
 * Starts a program with CreateProcessA, its arguments joined into one quoted command line and its
 * standard streams on pipes. Two threads collect the outputs and a third feeds the input while the
 * calling thread waits for the process, so a full pipe on one stream cannot hold up the others.
 * The threads are joined only once the process has ended or been killed.
 */
#include "CChildProcess.h"

#include <windows.h>

#include <stdexcept>
#include <thread>

#include "win/Scoped.h"

namespace {

// Quoting that the C runtime of the child undoes into the same argv.
std::string Quote(const std::string& arg) {
    // An empty argument needs the quotes too; without them it would vanish from the child's argv.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    // Backslashes are special only before a quote, so they are counted until the next character is
    // known. For one backslash and then a quote, 1 * 2 + 1 = 3 backslashes are written before the
    // quote.
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // These stand before the closing quote and are doubled, or that quote would be read as part of
    // the argument.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

// childReads is true for the child's input and false for its outputs. Both ends start out
// inheritable; if the child kept the write end of its own input, that input would never end for
// it.
void MakePipe(win::UniqueHandle& read, win::UniqueHandle& write, bool childReads) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    if (!::CreatePipe(read.put(), write.put(), &inherit, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    // Only the child's end is inherited.
    ::SetHandleInformation(childReads ? write.get() : read.get(), HANDLE_FLAG_INHERIT, 0);
}

// Runs on a thread of its own, so into must not be touched before the join. ReadFile fails once
// the last write handle is closed, which ends the loop.
void ReadAll(HANDLE pipe, std::string& into) {
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

}  // namespace

ChildResult CChildProcess::Run(const std::string& program, const std::vector<std::string>& args,
                               const std::string& input, const Environment& environment, int timeoutMs,
                               const std::string& workingDirectory) {
    win::UniqueHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    MakePipe(inRead, inWrite, true);
    MakePipe(outRead, outWrite, false);
    MakePipe(errRead, errWrite, false);

    std::string commandLine = Quote(program);
    for (const std::string& arg : args) commandLine += " " + Quote(arg);
    // Each entry ends with a null and one more ends the block: A=1 and B=2 become A=1\0B=2\0\0.
    std::string block;
    for (const std::string& entry : MakeEnvironment(environment)) block += entry + '\0';
    block += '\0';

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.get();
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION info = {};
    // No console: CONIN$ cannot be opened, so nothing can wait for a user.
    if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, DETACHED_PROCESS,
                          &block[0], workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup,
                          &info)) {
        throw std::runtime_error("cannot start " + program + " (error " + std::to_string(::GetLastError()) +
                                 ")");
    }
    win::UniqueHandle process(info.hProcess);
    win::UniqueHandle thread(info.hThread);
    // The child has its own copies by now. With the write ends still open here, the two readers
    // would never finish.
    inRead.reset();
    outWrite.reset();
    errWrite.reset();

    ChildResult result;
    std::thread outReader(ReadAll, outRead.get(), std::ref(result.out));
    std::thread errReader(ReadAll, errRead.get(), std::ref(result.err));
    std::thread writer([&] {
        DWORD done = 0;
        while (done < input.size()) {
            DWORD written = 0;
            if (!::WriteFile(inWrite.get(), input.data() + done, static_cast<DWORD>(input.size()) - done,
                             &written, nullptr)) {
                break;
            }
            done += written;
        }
        // Closing the pipe is what tells the child that its input is over, also when input is
        // empty and the loop never ran.
        inWrite.reset();
    });

    if (::WaitForSingleObject(process.get(), static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
        result.timedOut = true;
        ::TerminateProcess(process.get(), 255);
        ::WaitForSingleObject(process.get(), INFINITE);
    }
    writer.join();
    outReader.join();
    errReader.join();
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.get(), &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    return result;
}
