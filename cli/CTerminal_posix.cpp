#include "cli/CTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "cli/NativeFile.h"
#include "fileio/UniqueFd.h"

struct CTerminal::Handles {
    explicit Handles(int terminal) : fd(terminal) {}
    UniqueFd fd;
};

namespace {

// Nothing sensible can be done about a terminal that refuses the label.
void Show(int fd, const std::string& text) { (void)WriteAll(fd, text); }

// Canonical input with echo while the user answers, whatever mode the editor
// that started us left the terminal in; the old mode comes back afterwards.
class CookedMode {
public:
    explicit CookedMode(int fd) : m_fd(fd) {
        m_saved = ::tcgetattr(fd, &m_old) == 0;
        if (!m_saved) return;
        termios cooked = m_old;
        cooked.c_lflag |= ICANON | ECHO | ECHOE | ECHOK;
        cooked.c_iflag |= ICRNL;
        ::tcsetattr(fd, TCSANOW, &cooked);
    }
    ~CookedMode() {
        if (m_saved) ::tcsetattr(m_fd, TCSANOW, &m_old);
    }
    CookedMode(const CookedMode&) = delete;
    CookedMode& operator=(const CookedMode&) = delete;

private:
    int m_fd;
    termios m_old{};
    bool m_saved = false;
};

}  // namespace

CTerminal::CTerminal()
    : m_handles(std::make_unique<Handles>(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC))) {}

CTerminal::~CTerminal() = default;

bool CTerminal::IsOpen() const { return static_cast<bool>(m_handles->fd); }

bool CTerminal::ReadLine(const std::string& label, std::string& line) {
    line.clear();
    if (!IsOpen()) return false;
    const int fd = m_handles->fd.get();
    CookedMode cooked(fd);
    Show(fd, label + " ");

    for (;;) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Ended without Enter: like closing the dialog, nothing is taken.
            line.clear();
            Show(fd, "\n");
            return false;
        }
        if (c == '\n') break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
