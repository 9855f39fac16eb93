#include "cli/CTerminal.h"

#include <fcntl.h>
#include <histedit.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "cli/CAnswerHistory.h"
#include "cli/CCliPlatform.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "fileio/UniqueFd.h"

namespace {

// Nothing sensible can be done about a terminal that refuses the text.
void Show(int fd, const std::string& text) { (void)WriteAll(fd, text); }

// ---- The character set of what is typed -------------------------------------

// libedit reads and shows characters in the locale's character set. A "C"
// locale knows ASCII alone and would drop every other byte typed, so the
// terminal is then taken to speak UTF-8, as nearly every terminal does. The
// locale holds for this thread only while the terminal is used: nothing else
// of the program depends on it.
class CTerminalLocale {
public:
    CTerminalLocale() {
        m_locale = ::newlocale(LC_CTYPE_MASK, "", locale_t());
        const char* codeset = m_locale ? ::nl_langinfo_l(CODESET, m_locale) : nullptr;
        if (!codeset || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 ||
            std::strcmp(codeset, "US-ASCII") == 0) {
            if (m_locale) ::freelocale(m_locale);
            m_locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t());
        }
    }
    ~CTerminalLocale() {
        if (m_locale) ::freelocale(m_locale);
    }
    CTerminalLocale(const CTerminalLocale&) = delete;
    CTerminalLocale& operator=(const CTerminalLocale&) = delete;

    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale = locale_t();
};

class CUseLocale {
public:
    explicit CUseLocale(locale_t locale) : m_old(locale ? ::uselocale(locale) : locale_t()) {}
    ~CUseLocale() {
        if (m_old) ::uselocale(m_old);
    }
    CUseLocale(const CUseLocale&) = delete;
    CUseLocale& operator=(const CUseLocale&) = delete;

private:
    locale_t m_old;
};

// The text with every byte that is no character of the locale shown as \xHH:
// libedit cannot show such a byte (a Windows-1252 label in a UTF-8 terminal)
// and fails on it.
std::string ShownInLocale(const std::string& text) {
    std::string shown;
    std::mbstate_t state{};
    for (std::size_t i = 0; i < text.size();) {
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
            shown += escaped;
            state = std::mbstate_t{};
            ++i;
            continue;
        }
        const std::size_t taken = length == 0 ? 1 : length;
        shown.append(text, i, taken);
        i += taken;
    }
    return shown;
}

// libedit edits wide characters. A byte that is no character of the locale
// (Latin-1 typed into a UTF-8 terminal, or in the C locale) stands in the
// line as a code point that no text decodes to, a lone low surrogate, which
// libedit shows as "\U+DCE9", and becomes the same byte again.
const wchar_t kByteBase = 0xDC00;

// Decodes the whole characters at the start of bytes, and with all also a
// character begun at its end, byte by byte; returns the bytes it took.
std::size_t Decode(const std::string& bytes, bool all, std::wstring& characters) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        wchar_t c = 0;
        std::mbstate_t fresh{};
        const std::size_t length = std::mbrtowc(&c, bytes.data() + i, bytes.size() - i, &fresh);
        if (length == static_cast<std::size_t>(-2) && !all) break;  // more bytes to come
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            characters += static_cast<wchar_t>(kByteBase + static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        characters += length == 0 ? L'\0' : c;
        i += length == 0 ? 1 : length;
    }
    return i;
}

std::string Encode(const wchar_t* characters, std::size_t count) {
    std::string bytes;
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (std::size_t i = 0; i < count; ++i) {
        const wchar_t c = characters[i];
        if (c >= kByteBase && c < kByteBase + 256) {
            bytes += static_cast<char>(c - kByteBase);
            continue;
        }
        const std::size_t length = std::wcrtomb(buffer, c, &state);
        if (length != static_cast<std::size_t>(-1)) bytes.append(buffer, length);
    }
    return bytes;
}

// ---- The terminal's mode, and signals while libedit has it raw ---------------

// Canonical input with echo and signals while the user answers, whatever mode
// the editor that started us left the terminal in; libedit makes its own mode
// from this one. The old mode comes back afterwards.
class CCookedMode {
public:
    explicit CCookedMode(int fd) : m_fd(fd) {
        m_saved = ::tcgetattr(fd, &m_old) == 0;
        if (!m_saved) return;
        termios cooked = m_old;
        cooked.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG;
        cooked.c_iflag |= ICRNL;
        ::tcsetattr(fd, TCSANOW, &cooked);
    }
    ~CCookedMode() {
        if (m_saved) ::tcsetattr(m_fd, TCSANOW, &m_old);
    }
    CCookedMode(const CCookedMode&) = delete;
    CCookedMode& operator=(const CCookedMode&) = delete;

    const termios* Old() const { return m_saved ? &m_old : nullptr; }

    // Keys typed from now on wait unseen for the line editor, which shows its
    // prompt before it takes the terminal over: the terminal itself must not
    // echo them or act on Backspace or Ctrl-U meanwhile.
    void HoldKeys() {
        termios held{};
        if (!m_saved || ::tcgetattr(m_fd, &held) != 0) return;
        held.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        held.c_cc[VMIN] = 1;
        held.c_cc[VTIME] = 0;
        ::tcsetattr(m_fd, TCSANOW, &held);
    }

private:
    int m_fd;
    termios m_old{};
    bool m_saved = false;
};

// While a line is read, a signal that ends or stops the program first gives
// the terminal its old mode back, then takes its course as it would have
// without us: the earlier handler, or the default action. (libedit's own
// handling, EL_SIGNAL, sends the signal on to the whole process group, so a
// SIGTERM meant for this program would end the editor or shell that started
// it.) After a stop, the line editor's mode comes back.
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct SignalState {
    volatile sig_atomic_t continued = 0;  // stopped and continued: the line is to be shown again
    int fd = -1;
    termios restore{};
    struct sigaction earlier[kSignalCount];
    bool installed[kSignalCount] = {};
};
SignalState g_signals;

void OnSignal(int signo) {
    const int savedErrno = errno;
    int index = 0;
    while (index < kSignalCount && kSignals[index] != signo) ++index;
    termios editing{};
    const bool hadEditing = ::tcgetattr(g_signals.fd, &editing) == 0;
    ::tcsetattr(g_signals.fd, TCSANOW, &g_signals.restore);

    struct sigaction ours;
    ::sigaction(signo, &g_signals.earlier[index], &ours);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    ::raise(signo);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the default action happens here
    // Still here: stopped and continued, or an earlier handler returned.
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(signo, &ours, nullptr);
    if (hadEditing) ::tcsetattr(g_signals.fd, TCSANOW, &editing);
    if (signo == SIGTSTP) g_signals.continued = 1;
    errno = savedErrno;
}

class CSignalsRestoreTerminal {
public:
    CSignalsRestoreTerminal(int fd, const termios* restore) {
        if (!restore) return;
        g_signals.fd = fd;
        g_signals.restore = *restore;
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction earlier;
            if (::sigaction(kSignals[i], nullptr, &earlier) != 0 || earlier.sa_handler == SIG_IGN) continue;
            struct sigaction ours {};
            ours.sa_handler = OnSignal;
            // After a stop the read is to end, so that the line can be shown again.
            ours.sa_flags = kSignals[i] == SIGTSTP ? 0 : SA_RESTART;
            sigfillset(&ours.sa_mask);
            g_signals.earlier[i] = earlier;
            g_signals.installed[i] = ::sigaction(kSignals[i], &ours, nullptr) == 0;
        }
    }
    ~CSignalsRestoreTerminal() {
        for (int i = 0; i < kSignalCount; ++i) {
            if (g_signals.installed[i]) ::sigaction(kSignals[i], &g_signals.earlier[i], nullptr);
            g_signals.installed[i] = false;
        }
    }
    CSignalsRestoreTerminal(const CSignalsRestoreTerminal&) = delete;
    CSignalsRestoreTerminal& operator=(const CSignalsRestoreTerminal&) = delete;
};

// ---- Keys ------------------------------------------------------------------

const wchar_t kEscape = 0x1b;

// The escape sequences of the usual editing keys, as xterm and the Linux
// console send them, and the libedit function each one runs. Arrows are
// bound by libedit itself.
struct KeyBinding {
    const char* keys;
    const char* function;
};
const KeyBinding kKeyBindings[] = {
    {"\x1b[H", "ed-move-to-beg"},  {"\x1bOH", "ed-move-to-beg"},  {"\x1b[1~", "ed-move-to-beg"},
    {"\x1b[7~", "ed-move-to-beg"}, {"\x1b[F", "ed-move-to-end"},  {"\x1bOF", "ed-move-to-end"},
    {"\x1b[4~", "ed-move-to-end"}, {"\x1b[8~", "ed-move-to-end"}, {"\x1b[3~", "ed-delete-next-char"},
    {"\x1b[1;5D", "ed-prev-word"}, {"\x1b[1;5C", "em-next-word"}, {"\x1b[1;3D", "ed-prev-word"},
    {"\x1b[1;3C", "em-next-word"},
};
const char* const kArrows[] = {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D",
                               "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD"};

bool IsBoundSequence(const std::wstring& sequence) {
    auto same = [&](const char* keys) {
        std::size_t i = 0;
        for (; keys[i] && i < sequence.size(); ++i) {
            if (static_cast<wchar_t>(static_cast<unsigned char>(keys[i])) != sequence[i]) return false;
        }
        return keys[i] == '\0' && i == sequence.size();
    };
    for (const KeyBinding& binding : kKeyBindings) {
        if (same(binding.keys)) return true;
    }
    for (const char* arrow : kArrows) {
        if (same(arrow)) return true;
    }
    return false;
}

// Ctrl-D ends the input wherever the cursor stands, as closing the dialog does.
unsigned char EndInput(EditLine*, int) { return CC_EOF; }

}  // namespace

// ---- The terminal ----------------------------------------------------------

struct CTerminal::Handles {
    Handles(int terminal, std::string historyFile) : fd(terminal), historyFile(std::move(historyFile)) {}

    // Reads one character as typed, every byte kept (Decode); 1, 0 at the
    // end of the input, -1 on an error.
    int ReadCharacter(wchar_t& c) {
        for (;;) {
            if (!decoded.empty()) {
                c = decoded.front();
                decoded.erase(0, 1);
                return 1;
            }
            char byte = 0;
            const ssize_t n = ::read(fd.get(), &byte, 1);
            if (n < 0 && errno == EINTR) {
                if (g_signals.continued && editor) {
                    g_signals.continued = 0;
                    ::el_set(editor.get(), EL_REFRESH);
                }
                continue;
            }
            if (n <= 0 && begun.empty()) return static_cast<int>(n);
            if (n > 0) begun += byte;
            // At the end of the input, a character begun stays as its bytes.
            begun.erase(0, Decode(begun, n <= 0, decoded));
        }
    }

    // What libedit reads: the keys as typed, but an escape sequence that is
    // bound to no editing function is dropped whole, so that a function key
    // puts no "[15~" into the answer.
    int ReadKey(wchar_t& key) {
        for (;;) {
            if (!pending.empty()) {
                key = pending.front();
                pending.pop_front();
                return 1;
            }
            wchar_t c = 0;
            const int got = ReadCharacter(c);
            if (got <= 0 || c != kEscape) {
                key = c;
                return got;
            }
            std::wstring sequence(1, kEscape);
            wchar_t next = 0;
            if (ReadCharacter(next) <= 0) {
                key = kEscape;
                return 1;
            }
            sequence += next;
            if (next == L'[') {
                // Parameters and intermediates, then the final byte.
                wchar_t part = 0;
                while (ReadCharacter(part) > 0) {
                    sequence += part;
                    if ((part >= 0x40 && part <= 0x7e) || sequence.size() > 32) break;
                }
            } else if (next == L'O') {
                wchar_t final = 0;
                if (ReadCharacter(final) > 0) sequence += final;
            } else {
                // Escape and a key: the emacs Meta prefix, as typed.
                key = kEscape;
                pending.push_back(next);
                return 1;
            }
            if (!IsBoundSequence(sequence)) continue;
            key = sequence[0];
            pending.assign(sequence.begin() + 1, sequence.end());
            return 1;
        }
    }

    // A stream of its own on the terminal, for libedit.
    FILE* OpenCopy(const char* mode) const {
        const int copy = ::dup(fd.get());
        if (copy < 0) return nullptr;
        FILE* file = ::fdopen(copy, mode);
        if (!file) ::close(copy);
        return file;
    }

    static Handles& Of(EditLine* editor) {
        void* data = nullptr;
        ::el_get(editor, EL_CLIENTDATA, &data);
        return *static_cast<Handles*>(data);
    }
    static int ReadKeyOf(EditLine* editor, wchar_t* key) { return Of(editor).ReadKey(*key); }
    static char* PromptOf(EditLine* editor) { return &Of(editor).prompt[0]; }

    bool StartEditor() {
        if (editor) return true;
        in.reset(OpenCopy("r"));
        out.reset(OpenCopy("w"));
        if (!in || !out) return false;
        editor.reset(::el_init("tavelin", in.get(), out.get(), out.get()));
        if (!editor) return false;
        ::el_set(editor.get(), EL_CLIENTDATA, this);
        ::el_set(editor.get(), EL_EDITOR, "emacs");
        ::el_source(editor.get(), nullptr);  // the user's ~/.editrc, as every libedit program reads it
        ::el_set(editor.get(), EL_GETCFN, &Handles::ReadKeyOf);
        ::el_set(editor.get(), EL_PROMPT, &Handles::PromptOf);
        for (const KeyBinding& binding : kKeyBindings) {
            ::el_set(editor.get(), EL_BIND, binding.keys, binding.function, nullptr);
        }
        // Wide, so that libedit keeps these texts as they are: el_set would copy them and never free the
        // copies.
        ::el_wset(editor.get(), EL_ADDFN, L"tavelin-end-input", L"end the input, taking nothing", EndInput);
        ::el_set(editor.get(), EL_BIND, "^D", "tavelin-end-input", nullptr);
        // A control character typed after Ctrl-V would go into the line as it is.
        ::el_set(editor.get(), EL_BIND, "^V", "ed-unassigned", nullptr);
        return true;
    }

    CAnswerHistory& Answers() {
        if (!answers) answers = std::make_unique<CAnswerHistory>(historyFile);
        return *answers;
    }

    struct CloseFile {
        void operator()(FILE* file) const { std::fclose(file); }
    };
    struct EndEditor {
        void operator()(EditLine* editor) const { ::el_end(editor); }
    };
    struct EndHistory {
        void operator()(::HistoryW* history) const { ::history_wend(history); }
    };

    UniqueFd fd;
    CTerminalLocale locale;
    std::unique_ptr<FILE, CloseFile> in;
    std::unique_ptr<FILE, CloseFile> out;
    std::unique_ptr<EditLine, EndEditor> editor;  // declared after the files it writes to
    std::deque<wchar_t> pending;
    std::string begun;     // the bytes of a character not yet whole
    std::wstring decoded;  // characters read and not yet taken
    std::string prompt;
    std::string historyFile;
    std::unique_ptr<CAnswerHistory> answers;  // read at the first question
    bool answersFailureShown = false;
};

CTerminal::CTerminal(std::string historyFile)
    : m_handles(std::make_unique<Handles>(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC),
                                          std::move(historyFile))) {}

std::string CTerminal::DefaultHistoryFile() {
    const std::string folder = CCliPlatform::UserConfigDirectory();
    return folder.empty() ? std::string() : CFileAccess::JoinPath(folder, CAnswerHistory::kFileName);
}

CTerminal::~CTerminal() = default;

bool CTerminal::IsOpen() const { return static_cast<bool>(m_handles->fd); }

bool CTerminal::ReadLine(const std::string& label, const std::string& promptText, std::string& line) {
    line.clear();
    if (!IsOpen()) return false;
    Handles& h = *m_handles;
    const int fd = h.fd.get();
    CCookedMode cooked(fd);
    const CUseLocale locale(h.locale.Get());
    if (!h.StartEditor()) return false;

    h.prompt = ShownInLocale(label) + " ";
    h.pending.clear();
    h.begun.clear();
    h.decoded.clear();
    // Up and Down go through this prompt's earlier answers only, each with
    // every byte it had.
    std::unique_ptr<::HistoryW, Handles::EndHistory> history(::history_winit());
    if (!history) return false;
    HistEventW event;
    const std::vector<std::string> earlier = h.Answers().GetEarlier(promptText);
    ::history_w(history.get(), &event, H_SETSIZE, static_cast<int>(earlier.size()) + 1);
    for (const std::string& answer : earlier) {
        std::wstring characters;
        Decode(answer, true, characters);
        ::history_w(history.get(), &event, H_ENTER, characters.c_str());
    }
    ::el_wset(h.editor.get(), EL_HIST, ::history_w, history.get());

    int count = 0;
    const wchar_t* typed = nullptr;
    {
        const CSignalsRestoreTerminal signals(fd, cooked.Old());
        cooked.HoldKeys();
        typed = ::el_wgets(h.editor.get(), &count);
    }
    ::el_wset(h.editor.get(), EL_HIST, ::history_w, nullptr);
    if (!typed || count <= 0) {
        // Ended without Enter: like closing the dialog, nothing is taken.
        Show(fd, "\n");
        return false;
    }
    line = Encode(typed, static_cast<std::size_t>(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

void CTerminal::Remember(const std::string& promptText, const std::string& answer) {
    if (!IsOpen()) return;
    std::string reason;
    if (m_handles->Answers().Remember(promptText, answer, reason) || m_handles->answersFailureShown) return;
    m_handles->answersFailureShown = true;
    Show(m_handles->fd.get(), "tavelin: the answers are not kept for next time: " + reason + "\n");
}
