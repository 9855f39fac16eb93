/*
 * Runs git ls-files as a child process and collects its output and its error text through two
 * pipes. List starts git on the write ends, closes its own copies of them, lets ReadBoth empty the
 * pipes, and then waits for the exit status. On success the output is split into names; otherwise
 * the first line of the error text becomes the reason.
 */
#include "cli/CGitFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fileio/UniqueFd.h"
#include "text/TextOps.h"

extern char** environ;

namespace {

// Reads both pipes to their ends, so that neither child's write waits on the other.
bool ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&out, &err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // poll passes over a negative descriptor, so the finished pipe no longer wakes the
                // loop. The descriptor itself stays open until its owner in List closes it.
                fds[i].fd = -1;
                --open;
                continue;
            }
            into[i]->append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

}  // namespace

bool CGitFiles::List(const std::string& folder, std::vector<std::string>& files, std::string& reason) {
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    UniqueFd outRead(outPipe[0]), outWrite(outPipe[1]);
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    UniqueFd errRead(errPipe[0]), errWrite(errPipe[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies made at 1 and 2 do not carry the close-on-exec flag, so they stay open in git
    // while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
    // With -z git ends each name with a NUL and does not quote unusual ones, which is the form
    // NamesOf splits.
    const char* argv[] = {"git",      "-C",       folder.c_str(),       "ls-files", "-z",
                          "--cached", "--others", "--exclude-standard", nullptr};
    pid_t pid = 0;
    const int spawned =
        ::posix_spawnp(&pid, "git", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the reads would never see the end of that pipe, even
    // after git has exited.
    outWrite.Close();
    errWrite.Close();
    if (spawned != 0) {
        // posix_spawnp returns its error number instead of setting errno.
        reason = spawned == ENOENT ? "git is not installed (not found on PATH)" : std::strerror(spawned);
        return false;
    }
    std::string out, err;
    const bool read = ReadBoth(outRead.get(), errRead.get(), out, err);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string said = text::Trim(text::FirstLineOf(err));
        reason = said.empty() ? "git ls-files failed" : "git: " + said;
        return false;
    }
    files = NamesOf(out);
    return true;
}
