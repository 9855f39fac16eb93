/*
 * Starts a program with posix_spawn, its three standard streams on pipes, and serves all of them
 * from one poll loop, so that a full pipe on one stream cannot hold up the others. Once both
 * outputs have ended, the child is reaped with waitpid. One deadline spans both phases; a child
 * still running when it passes is killed and the result marked as timed out. A pipe or a spawn
 * that fails throws std::runtime_error.
 */
#include "CChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace {

// Owns both ends of a pipe. Either end can be closed early, which is how end of file reaches the
// other side; -1 marks a closed end, so closing twice does no harm.
class Pipe {
public:
    Pipe() {
        // O_CLOEXEC keeps the parent's ends out of the child: holding the write end of its own
        // input, the child would never read end of file there. The copies made by the dup2 actions
        // do not carry the flag.
        if (::pipe2(m_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int Read() const { return m_fds[0]; }
    int Write() const { return m_fds[1]; }
    void CloseRead() { Close(m_fds[0]); }
    void CloseWrite() { Close(m_fds[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int m_fds[2] = {-1, -1};
};

// The pointers lead into the strings of texts, which must therefore outlive the result unchanged.
// The closing null marks the end of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildResult CChildProcess::Run(const std::string& program, const std::vector<std::string>& args,
                               const std::string& input, const Environment& environment, int timeoutMs,
                               const std::string& workingDirectory) {
    ::signal(SIGPIPE, SIG_IGN);  // a child that never reads its input must not kill the test
    Pipe in, out, err;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.Read(), 0);
    posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: no controlling terminal, so /dev/tty cannot be opened.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = MakeEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    // While the parent kept its copies of the two write ends, the reads below would never see end
    // of file.
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    ::fcntl(in.Write(), F_SETFL, O_NONBLOCK);

    ChildResult result;
    std::size_t written = 0;
    if (input.empty()) in.CloseWrite();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // poll skips a descriptor of -1 and sets its revents to 0, so out and err keep places 0
        // and 1 after one of them has ended.
        pollfd fds[3] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}};
        const nfds_t count = in.Write() >= 0 ? 3 : 2;
        if (::poll(fds, count, static_cast<int>(left)) < 0 && errno != EINTR) break;

        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            // End of file may be reported as POLLHUP without POLLIN, and only the read that
            // returns 0 closes the stream.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                if (i == 0) {
                    outOpen = false;
                    out.CloseRead();
                } else {
                    errOpen = false;
                    err.CloseRead();
                }
            }
        }
        if (count == 3 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // This end does not block, so a write may take only a part, and written says where to
            // go on: of 100000 bytes with 65536 taken, the next write offers 34464.
            const ssize_t n = ::write(in.Write(), input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // A child that has closed its input gives EPIPE here, which ends the feeding but not
            // the run.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                in.CloseWrite();
            }
        }
    }

    // Output closed does not mean the child has ended: wait for that too, within the time.
    int status = 0;
    for (;;) {
        // After a kill the wait may block, since SIGKILL cannot be ignored. Before that it must
        // return at once, so that the deadline is checked between the short sleeps.
        const pid_t done = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            continue;
        }
        if (done == 0) ::usleep(2000);
    }
    // A death by signal is told apart as shells do it: SIGKILL gives 128 + 9 = 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
