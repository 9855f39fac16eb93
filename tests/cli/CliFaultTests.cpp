// The in-place edit under faults, as an unlucky user or an attacker meets
// them: other users, other programs changing the document at the prompt,
// signals, limits, and files that are not what they seem. Each case asserts
// what the document is afterwards, down to its mode, owner, ACL and extended
// attributes, and that no temporary file is left beside it.
#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "CCliTestBase.h"
#include "COrdinaryUser.h"
#include "CTerminalSession.h"

namespace fs = std::filesystem;

namespace {

// Runs the command-line program as a child process on documents in a test folder, disturbs the
// run, and compares what is on disk before and after. A FaultCase row carries the preparation, the
// flags, an optional change at the prompt and the expected outcome, and one parameterized test
// plays the rows. The state to compare with must be taken after the last change the test itself
// makes, or that change would be blamed on the program. The later tests send signals at delays
// spread over a measured run, feed endless or blocking inputs, and preload a shim that alters the
// commit. They build on the templates and the docs folder that CliFaultBase::SetUp makes.
const char kOriginal[] = "int x;\nint y;\n";
const char kComment[] = "// header\n";
const std::string kLongestName = std::string(NAME_MAX - 2, 'n') + ".c";

// Opens at the end so that tellg gives the size, then goes back and reads that many bytes in one
// call. A file that cannot be opened gives an empty string, so a caller that must tell missing
// from empty uses StateOf.
std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? static_cast<std::size_t>(file.tellg()) : 0, '\0');
    file.seekg(0);
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Writes into the file as an editor that saves in place does: same file, new bytes.
void SaveInPlace(const std::string& path, const std::string& bytes) {
    // O_TRUNC keeps the inode, owner and mode of a file that exists, and 0644 counts only when
    // O_CREAT makes a new one. SavedByRenameAtThePrompt relies on the creation for its ".new"
    // file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT, 0644);
    // A failed ASSERT leaves this helper but not the test that called it; the parameterized test
    // therefore looks at HasFatalFailure after its callbacks.
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

// What a user or a program could tell about the file.
struct FileState {
    // The defaults describe a missing file, so StateOf can return the struct untouched when lstat
    // fails.
    bool exists = false;
    bool regular = false;
    std::string bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    std::string acl;  // the access ACL in its long text form; empty without one
    // A map keeps the names sorted, so two states compare equal whatever order the file system
    // lists the attributes in.
    std::map<std::string, std::string> attributes;
};

// Gives an empty text both when the ACL cannot be read and when the mode bits say it all. The long
// form is thus compared only for files that have more than owner, group and other entries.
std::string AclOf(const std::string& path) {
    acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return std::string();
    std::string text;
    // A plain mode is an ACL of three entries: only more than that is an ACL of its own.
    if (::acl_equiv_mode(acl, nullptr) == 1) {
        char* chars = ::acl_to_text(acl, nullptr);
        if (chars) text = chars;
        ::acl_free(chars);
    }
    ::acl_free(acl);
    return text;
}

// The kernel returns the names one after the other, each ended by a zero byte. For "user.origin"
// and "user.empty" the steps are 12 and 11, so the loop ends at 23. A failed listing gives -1, the
// loop never starts and the map stays empty.
std::map<std::string, std::string> AttributesOf(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size;) {
        const std::string name = names + at;
        at += static_cast<ssize_t>(name.size()) + 1;
        char value[4096];
        const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
        // A length of 0 is a valid empty value and is stored as such; only a negative result
        // becomes the marker text. This keeps an attribute that is there but empty apart from one
        // that was lost.
        attributes[name] = got >= 0 ? std::string(value, static_cast<std::size_t>(got)) : "(unreadable)";
    }
    return attributes;
}

// Uses lstat so that a symbolic link put in the document's place is reported as a link and not as
// the file it points to.
FileState StateOf(const std::string& path) {
    FileState state;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return state;
    state.exists = true;
    state.regular = S_ISREG(st.st_mode);
    // The mask keeps the permission bits along with setuid, setgid and sticky, and drops the file
    // type, which the regular flag already covers.
    state.mode = st.st_mode & 07777;
    state.uid = st.st_uid;
    state.gid = st.st_gid;
    state.inode = st.st_ino;
    state.links = st.st_nlink;
    if (!state.regular) return state;  // a pipe would wait for a writer
    state.bytes = BytesOf(path);
    state.acl = AclOf(path);
    state.attributes = AttributesOf(path);
    return state;
}

// Turns a state into one line, so that a failed comparison prints both states in full. What is
// left out here is not compared by the tests, so a new FileState field has to be added to this
// text too.
std::string Described(const FileState& s) {
    if (!s.exists) return "(no file)";
    char mode[16];
    // Four octal digits show the special bits: 0644 prints as "0644", and 06755 as "6755".
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(s.mode));
    std::string text = std::string(s.regular ? "file" : "not a regular file") + " mode " + mode + " owner " +
                       std::to_string(s.uid) + ":" + std::to_string(s.gid) + " links " +
                       std::to_string(s.links) + " acl [" + s.acl + "] attributes {";
    for (const auto& attribute : s.attributes)
        text += attribute.first + "=" + Visible(attribute.second) + " ";
    return text + "} bytes " + Visible(s.bytes);
}

// Setting an access ACL also changes the mode: with a mask entry, the group bits show the mask.
// "u::rw-,u:65534:r--,g::r--,m::r--,o::---" therefore gives 0640, so StateOf must run after this
// call.
void SetAcl(const std::string& path, const char* text) {
    acl_t acl = ::acl_from_text(text);
    ASSERT_NE(nullptr, acl) << text;
    ASSERT_EQ(0, ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl)) << std::strerror(errno);
    ::acl_free(acl);
}

// The length is passed separately, so an empty value makes an attribute of zero bytes. Flags of 0
// mean create it or replace it.
void SetAttribute(const std::string& path, const char* name, const std::string& value) {
    ASSERT_EQ(0, ::setxattr(path.c_str(), name, value.data(), value.size(), 0)) << std::strerror(errno);
}

void Chown(const std::string& path, uid_t uid, gid_t gid) { ASSERT_EQ(0, ::chown(path.c_str(), uid, gid)); }

// What another program does to the document while a prompt waits.
void SaveKeepingSizeAndTimes(const std::string& path) {
    // The new text has 14 bytes, just as kOriginal has, and the old access and modification times
    // are put back after the write. Size and modification time therefore cannot reveal the save;
    // the bytes and the change time, which utimensat cannot set back, still can.
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    SaveInPlace(path, "int a;\nint b;\n");
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0));
}

// One row of the table. The fields are filled by position, so a new one belongs at the end with a
// default, as fileName has, or every row must be changed.
struct FaultCase {
    const char* name;
    bool needsRoot;
    bool asNobody;
    // Added after the common arguments, so a row lists only what sets it apart.
    std::vector<std::string> flags;
    // As root where needed: gives the document (docs/NAME) what the case is about.
    void (*prepare)(const std::string& document);
    // Done while the program waits at a prompt; null: the run asks nothing.
    void (*atPrompt)(const std::string& document);
    // The exit status expected from the program. The rows use 0 where the comment is written and 1
    // where the document is refused.
    int status;
    // An empty text is found in anything, so the rows that expect success make no claim about the
    // output.
    const char* message;  // a part of what standard error says
    // When false, the document must equal the state taken last before the program could go on,
    // which for a prompt row includes the other program's change.
    bool written;         // the comment went in front of the old text
    bool becomesNobodys;  // the new file belongs to nobody
    const char* fileName = "doc.c";
};

// Google Test finds this by argument type and prints the row's name in place of its raw bytes. It
// has to stay in the namespace of FaultCase for that lookup to work.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The rows fall into three groups: what a replaced file must keep, what is refused unless a flag
// allows it, and what changes during the prompt. Callbacks are lambdas without captures, because
// the fields are plain function pointers.
const FaultCase kFaultCases[] = {
    {"KeepsAnAclWithAUserEntry",
     true,
     false,
     {},
     [](const std::string& d) { SetAcl(d, "u::rw-,u:65534:r--,g::r--,m::r--,o::---"); },
     nullptr,
     0,
     "",
     true,
     false},
    {"KeepsExtendedAttributes",
     false,
     false,
     {},
     [](const std::string& d) {
         SetAttribute(d, "user.origin", "reviewed");
         // The empty value is here because code that copies attributes can easily take a length of
         // 0 for a failure and drop the attribute.
         SetAttribute(d, "user.empty", "");
     },
     nullptr,
     0,
     "",
     true,
     false},
    {"KeepsSetuidAndSetgidWithTheOwner",
     true,
     false,
     {},
     [](const std::string& d) {
         // The owner changes before the mode, since chown may clear the setuid and setgid bits of
         // a file. In the other order the case could start without the bits it is about.
         Chown(d, COrdinaryUser::kId, COrdinaryUser::kId);
         ::chmod(d.c_str(), 06755);
     },
     nullptr,
     0,
     "",
     true,
     false},
    {"NameOfTheMostBytesAFolderTakes",
     false,
     false,
     {},
     [](const std::string&) {},
     nullptr,
     0,
     "",
     true,
     false,
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnn.c"},
    {"RefusesWhatWouldBreakAHardLink",
     false,
     false,
     {},
     [](const std::string& d) { ASSERT_EQ(0, ::link(d.c_str(), (d + ".other").c_str())); },
     nullptr,
     1,
     "it has 1 more hard link, which would keep the old text (--break-hard-links replaces it all the same)",
     false,
     false},
    {"BreaksTheHardLinkWhenAsked",
     false,
     false,
     {"--break-hard-links"},
     [](const std::string& d) { ASSERT_EQ(0, ::link(d.c_str(), (d + ".other").c_str())); },
     nullptr,
     0,
     "",
     true,
     false},
    {"RefusesAReadOnlyFileEvenToRoot",
     false,
     false,
     {},
     [](const std::string& d) { ::chmod(d.c_str(), 0444); },
     nullptr,
     1,
     "is read-only",
     false,
     false},
    {"RefusesToMakeAnotherUsersFileTheirs",
     true,
     true,
     {},
     [](const std::string& d) { ::chmod(d.c_str(), 0666); },
     nullptr,
     1,
     "it belongs to another user, and the new file would belong to you (--allow-new-owner replaces it all "
     "the "
     "same)",
     false,
     false},
    {"MakesItTheirsWhenAllowed",
     true,
     true,
     {"--allow-new-owner"},
     [](const std::string& d) { ::chmod(d.c_str(), 0666); },
     nullptr,
     0,
     "",
     true,
     true},
    {"RefusesAGroupThatIsNotTheUsers",
     true,
     true,
     {},
     [](const std::string& d) {
         // The user owns the file, so the owner check has nothing to object to and the refusal can
         // come only from the group, which is 0.
         Chown(d, COrdinaryUser::kId, 0);
         ::chmod(d.c_str(), 0664);
     },
     nullptr,
     1,
     "its group is not one of yours",
     false,
     false},
    {"RefusesWhatTheUserMayNotWrite",
     true,
     true,
     {"--allow-new-owner"},
     [](const std::string& d) { ::chmod(d.c_str(), 0644); },
     nullptr,
     1,
     "Permission denied",
     false,
     false},
    // At the prompt, another program changes the document.
    {"SavedAtThePromptKeepingSizeAndTimes",
     false,
     false,
     {},
     [](const std::string&) {},
     SaveKeepingSizeAndTimes,
     1,
     "changed while tavelin ran; it was left as it is",
     false,
     false},
    {"MadeReadOnlyAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) { ::chmod(d.c_str(), 0444); },
     1,
     "changed while tavelin ran",
     false,
     false},
    {"ReplacedByAPipeAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) {
         ::unlink(d.c_str());
         // The name has to be free first, because mkfifo fails on one that exists. The pipe has no
         // writer, so a program that opened it for plain reading would hang here instead of
         // refusing.
         ASSERT_EQ(0, ::mkfifo(d.c_str(), 0644));
     },
     1,
     "changed while tavelin ran",
     false,
     false},
    {"DeletedAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) { ::unlink(d.c_str()); },
     1,
     "changed while tavelin ran",
     false,
     false},
    {"TruncatedAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) { ASSERT_EQ(0, ::truncate(d.c_str(), 0)); },
     1,
     "changed while tavelin ran",
     false,
     false},
    {"SavedByRenameAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) {
         // The new file holds the very same bytes, so comparing the contents alone would miss the
         // change. The refusal has to come from noticing that the name now leads to another file.
         SaveInPlace(d + ".new", kOriginal);
         ASSERT_EQ(0, ::rename((d + ".new").c_str(), d.c_str()));
     },
     1,
     "changed while tavelin ran",
     false,
     false},
    {"AclChangedAtThePrompt",
     false,
     false,
     {},
     [](const std::string&) {},
     [](const std::string& d) { SetAcl(d, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::r--"); },
     1,
     "changed while tavelin ran",
     false,
     false},
};

}  // namespace

// Shared by the suites below. It adds two template files and a docs folder to what CCliTestBase
// sets up, and keeps the templates outside docs so that FolderEntries("docs") lists just documents
// and leftovers.
class CliFaultBase : public CCliTestBase {
protected:
    void SetUp() override {
        // Has to come first: Write, PathOf and m_folder are used right after it.
        CCliTestBase::SetUp();
        // The ASKTOUSER field makes the program stop and ask "Purpose : ", which is the moment the
        // prompt cases wait for. The plain template below asks nothing, so those runs go through
        // without a terminal.
        m_templates = Write("CommTemp.txt", "[FILE COMMENT]// $ASKTOUSERPurpose$[~FILE COMMENT]");
        m_plainTemplates = Write("plain.txt", std::string("[FILE COMMENT]") + kComment + "[~FILE COMMENT]");
        fs::create_directories(PathOf("docs"));
        // Others (nobody) reach the templates and may make files in docs/.
        fs::permissions(m_folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(m_templates, fs::perms::others_read, fs::perm_options::add);
        fs::permissions(m_plainTemplates, fs::perms::others_read, fs::perm_options::add);
        // Replaces the permissions with 0777, where the calls above only add to them. Replacing a
        // document means making a file in its folder and renaming it, which needs write access to
        // the folder and not just to the document.
        fs::permissions(PathOf("docs"), fs::perms::all);
    }

    std::string m_templates;
    std::string m_plainTemplates;
};

class CliFault : public CliFaultBase, public ::testing::WithParamInterface<FaultCase> {};

// Order matters here: write the document, prepare it, take its state, run, compare. In a prompt
// case the state is taken a second time, after the change and before the answer that lets the
// program go on.
TEST_P(CliFault, DocumentIsWrittenWholeOrLeftAsItWas) {
    const FaultCase& c = GetParam();
    // A skipped case counts neither as passed nor as failed, so a run without root simply covers
    // fewer rows.
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root";
    if (c.asNobody && !COrdinaryUser::Available()) GTEST_SKIP() << "no way to run as another user";
    const std::string document = Write("docs/" + std::string(c.fileName), kOriginal);
    ::chmod(document.c_str(), 0644);
    c.prepare(document);
    // Without this return, a preparation that failed would let the case go on with an ordinary
    // document and report misleading results.
    if (HasFatalFailure()) return;

    // Taken after prepare, so that the ACL, the attributes, the owner or the extra link it made
    // are part of what must be kept.
    FileState before = StateOf(document);
    std::vector<std::string> entries = FolderEntries("docs");
    std::vector<std::string> args{
        "file",       "--in-place", "--templates", c.atPrompt ? m_templates : m_plainTemplates,
        "--document", document,     "--lines",     "1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    // The two forms differ: for another user the list starts with the program to launch, otherwise
    // it holds arguments only. Both branches below split off the first element when asNobody is
    // set.
    std::vector<std::string> command = c.asNobody ? COrdinaryUser::Command(Program(), args) : args;

    int status = -1;
    std::string err;
    if (c.atPrompt) {
        const std::string program = c.asNobody ? command[0] : Program();
        if (c.asNobody) command.erase(command.begin());
        CTerminalSession session(program, command, "", m_environment);
        ASSERT_TRUE(session.Started());
        // Seeing the question on the screen proves that the program is waiting. A change made
        // earlier might come before it has looked at the document at all, and would then not be a
        // change during the run.
        ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
        c.atPrompt(document);
        if (HasFatalFailure()) return;
        // The other program's result is what must survive, so it replaces the earlier state. The
        // folder is listed again too, since a deletion takes a name away.
        before = StateOf(document);
        entries = FolderEntries("docs");
        // The answer lets the program go on to the write, so it must not be typed before the
        // change and the new state are both done.
        session.Type("Reads\r");
        std::string out;
        status = session.Finish(out);
        // On a terminal the messages show up on the screen along with the question, so the screen
        // is searched for the expected text.
        err = session.Screen();
    } else {
        const ChildResult result =
            c.asNobody
                ? CChildProcess::Run(command[0], std::vector<std::string>(command.begin() + 1, command.end()),
                                     std::string(), m_environment)
                : Run(args);
        EXPECT_FALSE(result.timedOut);
        status = result.exitCode;
        err = result.err;
    }

    EXPECT_EQ(c.status, status) << err;
    EXPECT_NE(std::string::npos, err.find(c.message)) << Visible(err);
    FileState expected = before;
    if (c.written) {
        // The comment goes in front of the bytes just seen: 10 bytes of comment and the 14 of
        // kOriginal make 24. Mode, ACL and attributes stay as they were in the copy, which is how
        // the test demands that they are kept.
        expected.bytes = kComment + before.bytes;
        if (c.becomesNobodys) expected.uid = expected.gid = COrdinaryUser::kId;
    }
    FileState after = StateOf(document);
    if (c.written) {
        // A new file took the old one's place: only its own identity differs.
        expected.inode = after.inode;
        // The new file has one name even where the old one had two. In BreaksTheHardLinkWhenAsked
        // the count goes from 2 to 1 and the ".other" name keeps the old file.
        expected.links = 1;
    }
    EXPECT_EQ(Described(expected), Described(after));
    // The same names are expected whether the document was written or refused, since a replacement
    // ends with the new file under the old name.
    EXPECT_EQ(entries, FolderEntries("docs")) << "a temporary file was left behind, or a name went";
    // Only the two hard link rows make this name. In the refused one nothing was written; in the
    // other the document's name was moved to a new file, so the text here is the old one in both.
    if (fs::exists(document + ".other")) {
        EXPECT_BYTES(kOriginal, Read("docs/doc.c.other")) << "the other hard link keeps the old text";
    }
}

INSTANTIATE_TEST_SUITE_P(InPlace, CliFault, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // These names become part of the test names, so they must be unique
                             // and hold nothing but letters, digits and underscores.
                             return std::string(info.param.name);
                         });

namespace {

// Starts the program, sends it the signal (unless 0) after a delay, and
// waits for its end; the status as waitpid gives it.
int RunAndSignal(const std::vector<std::string>& args, int signal, int delayUs) {
    // posix_spawn takes pointers to writable characters, so the arguments are copied. The pointers
    // lead into these strings, which must therefore stay unchanged until the spawn is done.
    std::vector<std::string> argv = args;
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The test runner may hold these signals; the program must meet them as a user's would.
    sigset_t none;
    // An empty mask blocks nothing, and the default set below undoes signals that the runner
    // ignores. Both would otherwise be inherited, and a signal held back or ignored would make the
    // test wait for a normal end.
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default set take effect only with their flags. The new session detaches the
    // child from the runner's terminal, so that it meets just the signal sent here.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // The path is used as given, without a search in PATH. Errors come back as the result and not
    // through errno.
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return -1;
    // A child that has already ended keeps its process id until waitpid collects it, so a signal
    // that comes too late cannot reach an unrelated process.
    if (signal != 0) {
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, signal);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace

class CliFaultSignals : public CliFaultBase {};

TEST_F(CliFaultSignals, SignalDuringTheWriteLeavesOneWholeTextAndNoTemporaryFile) {
    // Large enough that writing and flushing it takes a while.
    std::string big;
    const std::string line = "int value = 0; /* a line of the document that is long enough */\n";
    // The loop stops once the text has reached 8 MiB, 8388608 bytes, and so may overshoot by less
    // than one line. Reserving that extra line avoids a second allocation.
    big.reserve((8u << 20) + line.size());
    while (big.size() < (8u << 20)) big += line;
    const std::string document = Write("docs/big.c", big);
    ::chmod(document.c_str(), 0640);
    const std::vector<std::string> entries = FolderEntries("docs");
    const std::vector<std::string> command{Program(),     "file",           "--in-place",
                                           "--templates", m_plainTemplates, "--document",
                                           document,      "--at",           "1"};
    // How long a whole run takes here, so that the signals fall all over it.
    const auto start = std::chrono::steady_clock::now();
    // A run without a signal, to be timed. It must succeed, since the delays would mean nothing if
    // they came from a run that failed early.
    ASSERT_EQ(0, RunAndSignal(command, 0, 0));
    const long long runUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // The timed run added the comment. The old text has to be back before the loop, or the runs
    // would start from a document that is already done.
    SaveInPlace(document, big);

    int interrupted = 0;
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 15; ++i) {
        const int signal = signals[i % 3];
        // The delays run from 1/16 to 15/16 of the measured time: a run of 160000 us gives 10000
        // us, 20000 us and so on up to 150000 us. With three signals in turn, each is sent five
        // times at different points.
        const int delayUs = static_cast<int>(runUs * (i + 1) / 16);
        const int status = RunAndSignal(command, signal, delayUs);
        const std::string now = BytesOf(document);
        // Either outcome is right, as the signal may come before or after the replacement. What
        // must not appear is a third text, such as a part of the new one.
        const bool old = now == big;
        EXPECT_TRUE(old || now == kComment + big) << "signal " << signal << " after " << delayUs << " us";
        EXPECT_EQ(entries, FolderEntries("docs")) << "signal " << signal << " after " << delayUs << " us";
        EXPECT_EQ(fs::perms(0640), fs::status(document).permissions());
        // Counts only the runs that died of the signal. One that finished before it came exits
        // normally, and if all did so the test would have shown nothing.
        if (WIFSIGNALED(status)) ++interrupted;
        if (!old) SaveInPlace(document, big);
    }
    // The signals met the program at work, not only after it had ended.
    EXPECT_GT(interrupted, 0);
}

TEST_F(CliFaultSignals, KillsDuringABatchLeaveWholeTextsAndTheNextRunClearsUp) {
    // SIGKILL cannot be held off: a kill at a rename may leave a temporary
    // file, never half a document, and the next run in the folder removes it.
    std::vector<std::string> command{Program(), "file",        "--in-place",    "--at",
                                     "1",       "--templates", m_plainTemplates};
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // The numbers go from 100 to 299, so they have three digits throughout and the order of
        // creation is also the sorted order that the last comparison needs.
        names.push_back("unit" + std::to_string(100 + i) + ".c");
        command.push_back(Write("docs/" + names.back(), kOriginal));
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, RunAndSignal(command, 0, 0));
    const long long runUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    for (int i = 0; i < 15; ++i) {
        // Starts the round with the old text in all 200 documents. Temporary files from earlier
        // kills are left alone, and the folder is not listed until the end.
        for (const std::string& name : names) SaveInPlace(PathOf("docs/" + name), kOriginal);
        // The status is ignored on purpose: a kill after the end is as good a case as one in the
        // middle. What counts is that no document is half written.
        RunAndSignal(command, SIGKILL, static_cast<int>(runUs * (i + 1) / 16));
        for (const std::string& name : names) {
            const std::string now = BytesOf(PathOf("docs/" + name));
            EXPECT_TRUE(now == kOriginal || now == kComment + std::string(kOriginal))
                << name << ": " << Visible(now);
        }
        // One bad round is enough to report; going on would repeat the failure for up to 200
        // documents in each further round.
        if (HasFailure()) return;
    }
    // The next run that writes in the folder (one whose document is up to
    // date writes nothing, and the last kill may have left every document so).
    const ChildResult next = Run({"file", "--in-place", "--at", "1", "--templates", m_plainTemplates,
                                  Write("docs/next.c", kOriginal)});
    EXPECT_EQ(0, next.exitCode) << next.err;
    // "next.c" sorts before "unit100.c", so putting it in front keeps the expected list in order.
    names.insert(names.begin(), "next.c");
    EXPECT_EQ(names, FolderEntries("docs")) << "a temporary file outlived the next run";
}

// The three signals find the program waiting for an answer, so nothing has been written yet. The
// document is made anew for each round and a fresh session is started.
TEST_F(CliFaultSignals, SignalAtThePromptLeavesTheDocument) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string document = Write("docs/doc.c", kOriginal);
        const FileState before = StateOf(document);
        CTerminalSession session(
            Program(),
            {"file", "--in-place", "--templates", m_templates, "--document", document, "--at", "1"}, "",
            m_environment);
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
        ::kill(session.GetPid(), signal);
        std::string out;
        // The status follows the shell's rule of 128 plus the signal number: 130 for SIGINT, 143
        // for SIGTERM and 129 for SIGHUP.
        EXPECT_EQ(128 + signal, session.Finish(out));
        EXPECT_EQ(Described(before), Described(StateOf(document)));
        EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("docs"));
    }
}

TEST_F(CliFaultSignals, FileSizeLimitLeavesTheDocument) {
    // The limit (in 512-byte blocks) stops the write of the temporary file.
    std::string text;
    while (text.size() < 4096) text += kOriginal;
    // The text has 293 copies of 14 bytes, 4102 in all, well above the limit of 2 blocks or 1024
    // bytes. The limit does not hinder this write, as it is set only in the shell that starts the
    // program.
    const std::string document = Write("docs/doc.c", text);
    const FileState before = StateOf(document);
    // After the script, the shell takes the next argument as $0 and the rest as "$@", so paths
    // with spaces pass through whole. The exec puts the program in the shell's place, under the
    // same limit.
    const ChildResult result =
        CChildProcess::Run("/bin/sh",
                           {"-c", "ulimit -f 2; exec \"$0\" \"$@\"", Program(), "file", "--in-place",
                            "--templates", m_plainTemplates, "--document", document, "--at", "1"},
                           std::string(), m_environment);
    // Going over the limit raises SIGXFSZ, which ends a process by default, or makes the write
    // fail if the signal is ignored or handled. The test accepts both and asks only that success
    // is not reported.
    EXPECT_NE(0, result.exitCode);
    EXPECT_EQ(Described(before), Described(StateOf(document)));
    EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("docs"));
}

// Files that are not what they seem, read without --in-place: refused before
// anything is read from them, so nothing waits and nothing fills the memory.
class CliHostileInput : public CliFaultBase {};

// Opening a pipe without a writer for reading blocks, and /dev/zero never ends. A program that
// opened or read them first would show up here as a run that hangs or grows, not as a wrong
// message.
TEST_F(CliHostileInput, OnlyRegularFilesAreRead) {
    const std::string fifo = PathOf("docs/fifo.c");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--document", fifo, "--lines", "1"}, "the document '" + fifo + "' is not a regular file"},
        {{"--document", "/dev/zero", "--lines", "1"}, "the document '/dev/zero' is not a regular file"},
        {{"--selection-file", "/dev/zero"}, "the selection file '/dev/zero' is not a regular file"},
        {{"--selection-file", fifo}, "the selection file '" + fifo + "' is not a regular file"},
        {{"--answers", "/dev/zero"}, "the answers file '/dev/zero' is not a regular file"},
        {{"--macros", "/dev/zero"}, "the macro file '/dev/zero' is not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"file", "--templates", m_plainTemplates};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult result = Run(args);
        EXPECT_EQ(1, result.exitCode) << c.message;
        // The whole output is compared, so a second message or a warning fails the case as well as
        // a wrong text does.
        EXPECT_EQ("tavelin: " + c.message + "\n", result.err);
        EXPECT_EQ("", result.out);
    }
}

// Input named "-" may well be a pipe, so it cannot be refused for not being a regular file. The
// only stop for an endless one is the count of bytes read, 256 MiB or 268435456 bytes.
TEST_F(CliHostileInput, StandardInputWithoutEndMeetsTheSizeLimit) {
    for (const char* option : {"--selection-file", "--answers"}) {
        const ChildResult result = CChildProcess::Run("/bin/sh",
                                                      {"-c", "exec \"$0\" \"$@\" < /dev/zero", Program(),
                                                       "file", "--templates", m_plainTemplates, option, "-"},
                                                      std::string(), m_environment);
        EXPECT_EQ(1, result.exitCode) << option;
        EXPECT_EQ("tavelin: standard input is larger than 256 MiB, the most tavelin reads\n", result.err);
        EXPECT_EQ("", result.out);
    }
}

// The commit against what the test machine's file system would not show by
// itself: another program saving between the last check and the rename, a
// file system without the exchange or without unnamed temporary files, a
// rename that fails, a writer killed at the rename (tests/cli/FaultShim.cpp).
class CliFaultCommit : public CliFaultBase {
protected:
    // The run with the shim preloaded and its variables set.
    ChildResult RunWith(const CChildProcess::Environment& shim, const std::vector<std::string>& args) const {
        // Works on a copy, so the preloaded library and its settings do not leak into plain Run
        // calls, which the tests use for the undisturbed next run.
        CChildProcess::Environment environment = m_environment;
        // The dynamic linker loads this library ahead of the others, so its functions are found
        // before those of the C library.
        environment["LD_PRELOAD"] = std::string(TAVELIN_FAULT_SHIM);
        // A sanitizer build wants its run-time library first; the shim comes before it.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Options already set are kept and the new one is appended after a colon, which separates
        // the entries.
        environment["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
        for (const auto& variable : shim) environment[variable.first] = variable.second;
        return CChildProcess::Run(Program(), args, std::string(), environment);
    }

    // The documents come last, as arguments without an option name, so one run can be given
    // several.
    std::vector<std::string> FileComment(const std::vector<std::string>& documents) const {
        std::vector<std::string> args{"file", "--in-place", "--at", "1", "--templates", m_plainTemplates};
        args.insert(args.end(), documents.begin(), documents.end());
        return args;
    }

    // The file systems the commit meets: with unnamed temporary files or
    // without, with the exchange or without.
    struct FileSystem {
        const char* name;
        CChildProcess::Environment variables;
    };
    // Covers the four combinations of two switches. Tests rely on two details: the entry without
    // variables is the machine's own file system, and the missing exchange is recognised by its
    // variable's name.
    static std::vector<FileSystem> FileSystems() {
        return {{"local", {}},
                {"without unnamed temporary files", {{"TAVELIN_SHIM_NO_TMPFILE", "1"}}},
                {"without the exchange", {{"TAVELIN_SHIM_NO_EXCHANGE", "1"}}},
                {"with neither", {{"TAVELIN_SHIM_NO_TMPFILE", "1"}, {"TAVELIN_SHIM_NO_EXCHANGE", "1"}}}};
    }

    // The variables are taken by value, so adding one for a single run leaves the entry in the
    // list unchanged.
    static CChildProcess::Environment With(CChildProcess::Environment variables, const char* name,
                                           const std::string& value) {
        variables[name] = value;
        return variables;
    }
};

TEST_F(CliFaultCommit, ASaveAfterTheLastCheckIsPutBackAndTheRunRefused) {
    // Where the exchange is there: between the check and the rename, an
    // editor saves the document by renaming its new file over it.
    for (const FileSystem& fileSystem : FileSystems()) {
        // Leaves the first two entries. A plain rename would overwrite the other program's file
        // without handing it back, so the result demanded below needs the exchange.
        if (fileSystem.variables.count("TAVELIN_SHIM_NO_EXCHANGE")) continue;
        const std::string document = Write("docs/doc.c", kOriginal);
        const ChildResult result =
            RunWith(With(fileSystem.variables, "TAVELIN_SHIM_AT_RENAME", "save:int saved;\n"),
                    FileComment({document}));
        EXPECT_EQ(1, result.exitCode) << fileSystem.name << ": " << result.err;
        EXPECT_EQ("tavelin: '" + document + "' changed while tavelin ran; it was left as it is\n", result.err)
            << fileSystem.name;
        // The text must be the one saved by the other program, neither the original nor the
        // program's own output.
        EXPECT_BYTES("int saved;\n", BytesOf(document)) << fileSystem.name;
        EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("docs")) << fileSystem.name;
    }
}

TEST_F(CliFaultCommit, TwoRunsAtOnceLoseNothingOnEveryFileSystem) {
    const std::string document = PathOf("docs/doc.c");
    const std::string templates[] = {Write("A.txt", "[FILE COMMENT]// A\n[~FILE COMMENT]"),
                                     Write("B.txt", "[FILE COMMENT]// B\n[~FILE COMMENT]")};
    // The local one: CliInPlaceConcurrent.
    for (const FileSystem& fileSystem : FileSystems()) {
        if (fileSystem.variables.empty()) continue;
        // Which run comes first depends on timing, so a single round proves little. Three file
        // systems with 50 rounds each make 150 pairs of runs.
        for (int round = 0; round < 50; ++round) {
            Write("docs/doc.c", kOriginal);
            ChildResult results[2];
            // The thread writes only results[1] and this one only results[0]. Neither is read
            // until join has returned, so no lock is needed.
            std::thread other([&] {
                results[1] = RunWith(fileSystem.variables, {"file", "--in-place", "--at", "1", "--templates",
                                                            templates[1], document});
            });
            results[0] = RunWith(fileSystem.variables,
                                 {"file", "--in-place", "--at", "1", "--templates", templates[0], document});
            other.join();
            const std::string text = BytesOf(document);
            for (int i = 0; i < 2; ++i) {
                // Three signs must agree for each run: the message, the exit status and the
                // comment in the document. Both runs may succeed, or one may be refused, but a run
                // that claims success must not have its comment overwritten by the other.
                const bool added = results[i].err.find("added the file comment") != std::string::npos;
                EXPECT_EQ(added, results[i].exitCode == 0) << results[i].err;
                EXPECT_EQ(added, text.find(i ? "// B\n" : "// A\n") != std::string::npos)
                    << fileSystem.name << ", round " << round << ": " << Visible(text) << "\n"
                    << results[i].err;
            }
            EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("docs")) << fileSystem.name;
            if (HasFailure()) return;
        }
    }
}

TEST_F(CliFaultCommit, AFailedRenameIsToldOnceAsAFailure) {
    for (const FileSystem& fileSystem : FileSystems()) {
        // The first document's rename fails; the second is written and told.
        const std::string first = Write("docs/a.c", kOriginal);
        const std::string second = Write("docs/b.c", kOriginal);
        const ChildResult one =
            RunWith(With(fileSystem.variables, "TAVELIN_SHIM_AT_RENAME", "fail"), FileComment({first}));
        EXPECT_EQ(1, one.exitCode) << fileSystem.name;
        EXPECT_EQ("tavelin: cannot write '" + first + "': Input/output error\n", one.err) << fileSystem.name;
        EXPECT_BYTES(kOriginal, BytesOf(first)) << fileSystem.name;

        // The first document is still untouched, so it can be used again. The failure meets just
        // the first rename, and the run must go on to the second document yet end with 1.
        const ChildResult both = RunWith(With(fileSystem.variables, "TAVELIN_SHIM_AT_RENAME", "fail"),
                                         FileComment({first, second}));
        EXPECT_EQ(1, both.exitCode) << fileSystem.name;
        EXPECT_EQ("tavelin: cannot write '" + first + "': Input/output error\ntavelin: '" + second +
                      "': added the file comment at line 1\n",
                  both.err)
            << fileSystem.name;
        EXPECT_BYTES(kOriginal, BytesOf(first)) << fileSystem.name;
        EXPECT_BYTES(kComment + std::string(kOriginal), BytesOf(second)) << fileSystem.name;
        EXPECT_EQ(std::vector<std::string>({"a.c", "b.c"}), FolderEntries("docs")) << fileSystem.name;
    }
    // The same for a comment that is updated: the document was renamed since.
    const std::string named = Write("named.txt", "[FILE COMMENT]// $FILENAME$\n[~FILE COMMENT]");
    const ChildResult made =
        Run({"file", "--in-place", "--at", "1", "--templates", named, Write("docs/old.c", kOriginal)});
    ASSERT_EQ(0, made.exitCode) << made.err;
    // The comment holds the name "old.c". Under the new name it is out of date, which gives the
    // update something to write; otherwise it would never reach the rename that is made to fail.
    fs::rename(PathOf("docs/old.c"), PathOf("docs/new.c"));
    const std::string before = BytesOf(PathOf("docs/new.c"));
    const ChildResult updated = RunWith(
        {{"TAVELIN_SHIM_AT_RENAME", "fail"}},
        {"update", "--in-place", "--at", "1", "--templates", named, "--document", PathOf("docs/new.c")});
    EXPECT_EQ(1, updated.exitCode);
    EXPECT_EQ("tavelin: cannot write '" + PathOf("docs/new.c") + "': Input/output error\n", updated.err);
    EXPECT_BYTES(before, BytesOf(PathOf("docs/new.c")));
}

namespace {

// The start time of this process as the writer's mark in a temporary name holds it.
std::string OwnStartTime() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so the search is for the last ")". Skipping it and the space after it leads to
    // field 3.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // Reads 20 fields, from 3 to 22, and keeps the last: the start time in clock ticks since boot.
    // Together with the process id it tells a process from a later one that got the same id.
    for (int i = 3; i <= 22; ++i) fields >> field;
    return field;
}

}  // namespace

TEST_F(CliFaultCommit, AWriterKilledAtTheRenameLeavesAFileThatTheNextRunRemoves) {
    for (const FileSystem& fileSystem : FileSystems()) {
        const std::string document = Write("docs/doc.c", kOriginal);
        const ChildResult killed =
            RunWith(With(fileSystem.variables, "TAVELIN_SHIM_AT_RENAME", "kill"), FileComment({document}));
        EXPECT_NE(0, killed.exitCode) << fileSystem.name;
        EXPECT_BYTES(kOriginal, BytesOf(document)) << fileSystem.name;
        const std::vector<std::string> left = FolderEntries("docs");
        // Two names are expected, the document and the leftover. A dot sorts before "d", so the
        // leftover is the first.
        ASSERT_EQ(2u, left.size()) << fileSystem.name;
        // With a start position of 0, rfind looks only at the beginning of the name, so 0 means
        // that the name starts with this prefix.
        EXPECT_EQ(0u, left[0].rfind(".tavelin-", 0)) << left[0];

        // The next run in the folder, on any of its documents, removes it.
        const std::string other = Write("docs/other.c", kOriginal);
        const ChildResult next = Run(FileComment({other}));
        EXPECT_EQ(0, next.exitCode) << next.err;
        EXPECT_EQ(std::vector<std::string>({"doc.c", "other.c"}), FolderEntries("docs")) << fileSystem.name;
        // Without this, the next round would find three names in the folder after the kill and not
        // two.
        fs::remove(other);
    }
}

TEST_F(CliFaultCommit, OnlyTheFilesOfWritersThatAreGoneAreRemoved) {
    const std::string self = std::to_string(::getpid());
    const std::string start = OwnStartTime();
    // A process that has ended: its id is free.
    pid_t ended = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test runner. Its id is free only after the waitpid below, as an ended
    // child that nobody has collected still holds it.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // A removable name has the form ".tavelin-", process id, start time and six more characters,
    // joined by dashes. The rows change one part at a time: "Qw12" is too short, ".c" is too much
    // at the end, and one name lacks the leading dot.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".tavelin-" + self + "-" + start + "-aB3xY9", false},  // a writer at work: this process
        {".tavelin-" + self + "-" + std::to_string(std::stoull(start) + 1) + "-aB3xY9",
         true},  // its id taken since
        {".tavelin-" + std::to_string(ended) + "-" + start + "-Qw12er", true},
        {".tavelin-" + std::to_string(ended) + "-0-Qw12er", true},  // start time unknown
        {".tavelin-abcdef", false},                                 // nothing tells whose
        {".tavelin-" + std::to_string(ended) + "-" + start + "-Qw12", false},
        {".tavelin-" + std::to_string(ended) + "-" + start + "-Qw12er.c", false},
        {"tavelin-" + std::to_string(ended) + "-" + start + "-Qw12er", false},
    };
    std::vector<std::string> kept{"doc.c"};
    for (const auto& c : cases) {
        Write("docs/" + c.name, "left\n");
        if (!c.removed) kept.push_back(c.name);
    }
    // One like a leftover that is a folder stays.
    const std::string folder = ".tavelin-" + std::to_string(ended) + "-" + start + "-Folder";
    fs::create_directory(PathOf("docs/" + folder));
    kept.push_back(folder);
    // The list was built in the order of the cases, while the folder's entries are compared in
    // sorted order.
    std::sort(kept.begin(), kept.end());

    // The document is new and gets its comment, so this run really writes in the folder and clears
    // up there.
    const ChildResult result = Run(FileComment({Write("docs/doc.c", kOriginal)}));
    EXPECT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ(kept, FolderEntries("docs"));
}
