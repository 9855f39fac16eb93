#include "CTerminalSession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
const auto kStepTimeout = std::chrono::seconds(20);

// Appends what fd has within the deadline; false at its end or on timeout.
bool ReadSome(int fd, std::string& into, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;  // the end, or EIO once the child has closed the terminal
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

}  // namespace

CTerminalSession::CTerminalSession(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& input, const CChildProcess::Environment& environment) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = CChildProcess::MakeEnvironment(environment);
    std::vector<char*> argvPointers;
    for (std::string& arg : argv) argvPointers.push_back(&arg[0]);
    argvPointers.push_back(nullptr);
    std::vector<char*> envpPointers;
    for (std::string& entry : envp) envpPointers.push_back(&entry[0]);
    envpPointers.push_back(nullptr);

    // The size of a terminal window, which line editing needs to know.
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    m_pid = ::forkpty(&m_master, nullptr, nullptr, &size);
    if (m_pid == 0) {
        // The terminal stays the controlling terminal and standard error.
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        ::execve(program.c_str(), argvPointers.data(), envpPointers.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_out = out[0];
    ::signal(SIGPIPE, SIG_IGN);
    if (!input.empty()) (void)!::write(in[1], input.data(), input.size());  // fits the pipe
    ::close(in[1]);
}

CTerminalSession::~CTerminalSession() {
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_master >= 0) ::close(m_master);
    if (m_out >= 0) ::close(m_out);
}

bool CTerminalSession::WaitForScreen(const std::string& text) {
    const auto deadline = Clock::now() + kStepTimeout;
    while (m_screen.find(text, m_seen) == std::string::npos) {
        if (!ReadSome(m_master, m_screen, deadline)) return false;
    }
    m_seen = m_screen.find(text, m_seen) + text.size();
    return true;
}

void CTerminalSession::Type(const std::string& keys) { (void)!::write(m_master, keys.data(), keys.size()); }

int CTerminalSession::Finish(std::string& out) {
    const auto deadline = Clock::now() + kStepTimeout;
    while (ReadSome(m_out, out, deadline)) {}
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_ended = true;
            // What it wrote last is still on the terminal, until EIO says it is all read.
            while (ReadSome(m_master, m_screen, Clock::now() + std::chrono::seconds(2))) {}
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (Clock::now() >= deadline) return -1;
        // Keep the terminal drained so that the child never blocks on it.
        ReadSome(m_master, m_screen, Clock::now() + std::chrono::milliseconds(20));
    }
}

bool CTerminalSession::IsCooked() const {
    termios mode{};
    return ::tcgetattr(m_master, &mode) == 0 && (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
}
