// The prompts asked on a terminal, driven through a pseudo-terminal as a user
// would type. Standard input and output are pipes, as when an editor filters a
// selection through the program, so the questions must go to the terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "CCliTestBase.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kStepTimeout = std::chrono::seconds(20);

// The program on a pseudo-terminal, with standard input and output on pipes.
class CTerminalSession {
public:
    CTerminalSession(const std::string& program, const std::vector<std::string>& args,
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

        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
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

    ~CTerminalSession() {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0) ::close(m_master);
        if (m_out >= 0) ::close(m_out);
    }

    bool Started() const { return m_pid > 0 && m_master >= 0; }

    // Reads what the terminal shows until it holds text; false after the step's timeout.
    bool WaitForScreen(const std::string& text) {
        const auto deadline = Clock::now() + kStepTimeout;
        while (m_screen.find(text, m_seen) == std::string::npos) {
            if (!ReadSome(m_master, m_screen, deadline)) return false;
        }
        m_seen = m_screen.find(text, m_seen) + text.size();
        return true;
    }

    void Type(const std::string& keys) { (void)!::write(m_master, keys.data(), keys.size()); }

    // Reads standard output to its end and waits for the exit; -1 after the timeout.
    int Finish(std::string& out) {
        const auto deadline = Clock::now() + kStepTimeout;
        while (ReadSome(m_out, out, deadline)) {}
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_ended = true;
                // What it wrote last is still on the terminal, until EIO says it is all read.
                while (ReadSome(m_master, m_screen, Clock::now() + std::chrono::seconds(2))) {}
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (Clock::now() >= deadline) return -1;
            // Keep the terminal drained so that the child never blocks on it.
            ReadSome(m_master, m_screen, Clock::now() + std::chrono::milliseconds(20));
        }
    }

    const std::string& Screen() const { return m_screen; }

private:
    // Appends what fd has within the deadline; false at its end or on timeout.
    static bool ReadSome(int fd, std::string& into, Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;  // the end, or EIO once the child has closed the terminal
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    int m_out = -1;
    bool m_ended = false;
    std::string m_screen;
    std::size_t m_seen = 0;
};

}  // namespace

class CliTerminal : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt",
                            "[FILE COMMENT]** Purpose : $ASKTOUSERPurpose$  **\n"
                            "** Author  : $ASKTOUSERAuthor$   **\n"
                            "[~FILE COMMENT]");
    }
    std::string m_templates;
};

TEST_F(CliTerminal, AsksEachPromptWithTheDialogLabel) {
    CTerminalSession session(Program(), {"file", "--templates", m_templates}, "int x;\n", m_environment);
    ASSERT_TRUE(session.Started());

    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    // The second question waits for the first answer.
    EXPECT_EQ(std::string::npos, session.Screen().find("Author :"));
    session.Type("Reads\r");
    ASSERT_TRUE(session.WaitForScreen("Reads\r\nAuthor : ")) << Visible(session.Screen());
    session.Type("Me\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose : Reads               **\n"
        "** Author  : Me                  **\n"
        "int x;\n",
        out);
}

TEST_F(CliTerminal, AnsweredPromptsAreNotAskedAndEndOfInputAnswersNothing) {
    CTerminalSession session(Program(), {"file", "--templates", m_templates, "--answer", "Purpose=Given"}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());

    ASSERT_TRUE(session.WaitForScreen("Author : ")) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find("Purpose :"));
    session.Type("typed then dropped\x04\x04");  // Ctrl-D ends the input: like closing the dialog

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose : Given               **\n"
        "** Author  :                     **\n",
        out);
}

TEST_F(CliTerminal, NoInputNeverAsks) {
    CTerminalSession session(Program(), {"file", "--no-input", "--templates", m_templates}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find(" : ")) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose :                     **\n"
        "** Author  :                     **\n",
        out);
}

TEST_F(CliTerminal, InPlaceLeavesADocumentThatChangedWhileAsking) {
    const std::string document = Write("doc.c", "int x;\n");
    CTerminalSession session(
        Program(), {"file", "--in-place", "--document", document, "--lines", "1", "--templates", m_templates},
        "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());

    // The user saves the document from the editor before answering.
    Write("doc.c", "int y;\n");
    session.Type("Reads\r");
    ASSERT_TRUE(session.WaitForScreen("Author : ")) << Visible(session.Screen());
    session.Type("Me\r");

    std::string out;
    EXPECT_EQ(1, session.Finish(out));
    EXPECT_NE(std::string::npos, session.Screen().find("tavelin: '" + document +
                                                       "' changed while tavelin ran; it was left as it is"))
        << Visible(session.Screen());
    EXPECT_BYTES("int y;\n", Read("doc.c"));
}
