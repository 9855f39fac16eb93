/*
 * Turns the argument list into the public option fields and an ordered list of steps in runs.
 * Parse offers each argument to ReadSetting, then to ReadStep. A setting goes into its field,
 * where a later one replaces an earlier one; the selection and menu options collect in a local
 * Steps, and --run, --type-over and --print copy its state into a new RunStep. The first error
 * stops the parse, with its text in m_error and the fields read so far left set.
 */
#include "idestandin/CStandInOptions.h"

#include <cstdlib>

namespace standin {

// Nothing ties this text to ReadSetting and ReadStep: an option added or a default changed there
// has to be changed here by hand.
const char* CStandInOptions::Usage() {
    return "Usage: idestandin.exe [OPTION]...\n"
           "Plays Developer Studio 6.0 for the Tavelin add-in: loads TAVELIN.dll as the\n"
           "IDE does, opens a document, runs the add-in's commands, answers the\n"
           "\"Fill Information\" dialog from a file, and prints the document before and\n"
           "after.\n"
           "\n"
           "  --dll PATH          TAVELIN.dll (default: next to idestandin.exe, else\n"
           "                      ..\\server\\TAVELIN.dll)\n"
           "  --register          register the DLL first (regsvr32 /s); stop if that fails\n"
           "  --addin-dir DIR     the add-in directory, holding CommTemp.txt and\n"
           "                      Macro.txt (default: the DLL's directory); \"FileName\"\n"
           "                      is then DIR\\TAVELIN.dll\n"
           "  --first-time        connect as the first connection: write \"FileName\"\n"
           "  --later             connect as a later connection (\"CFilePath\" is read)\n"
           "                      Default: the first time when \"CFilePath\" is not set.\n"
           "  --document PATH     open this file as the active text document\n"
           "  --full-name TEXT    the document's FullName as the add-in reads it\n"
           "  --type TEXT         the document's Type (default: Text)\n"
           "  --read-only         the document refuses every change, as a file that is\n"
           "                      read-only on disk does\n"
           "  --project NAME      the active project (default: none)\n"
           "  --answers FILE      prompt answers, one PROMPT=ANSWER a line, where PROMPT\n"
           "                      is the dialog's label without its \" :\"; empty lines\n"
           "                      and lines that begin with # are skipped (the format of\n"
           "                      tavelin --answers)\n"
           "  --select-line N     select line N (from 1, with its line end) ...\n"
           "  --select TEXT       ... or the first occurrence of TEXT ...\n"
           "  --select-from TEXT  ... or from the first occurrence of TEXT ...\n"
           "  --select-to TEXT    ... to the end of the first occurrence of TEXT after it\n"
           "  --select-none       ... or nothing, a caret at the start (the default)\n"
           "  --menu-item N       choose item N (from 1) of the template menu; 0 (the\n"
           "                      default) dismisses it\n"
           "  --run NAME          run a command (FileComment, AnnotronFunctionComment,\n"
           "                      AnnotronChangelogComment, FormatCodeWithPreCondition,\n"
           "                      AnnotronOption, AnnotronUpdateComment) or call a\n"
           "                      method by name; repeatable.\n"
           "                      The selection and menu options apply to the --run\n"
           "                      options after them, on the document as it is then.\n"
           "  --type-over TEXT    type TEXT over the selection, as a user edits the\n"
           "                      document between two commands; repeatable, in order\n"
           "                      with --run\n"
           "  --print HEADING     print the document as it is then, under HEADING;\n"
           "                      repeatable, in order with --run\n"
           "  --log               print every call the add-in made on the IDE's objects\n"
           "  --raw               print the document's bytes unchanged (default: CR LF\n"
           "                      printed as a line end)\n"
           "  --cookie N          the cookie handed to OnConnection (default: 1)\n"
           "  --help              this text\n"
           "\n"
           "Paths may be given as Unix paths (/work/x), which Wine sees as Z:\\work\\x.\n"
           "Exit status: 0 when everything ran, 1 when a command, a prompt or the\n"
           "connection went wrong, 2 on a usage or setup error.\n";
}

// Only a leading slash marks a Unix path: "src/a.cpp" comes back with its slash, while "/" becomes
// "Z:\".
std::string CStandInOptions::WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string out = "Z:" + path;
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

bool CStandInOptions::Fail(const std::string& message) {
    m_error = message;
    return false;
}

// steps lives for one call, so a selection or menu option with no step after it has no effect.
// --help does not end the loop; the arguments after it are still checked. Fields are not cleared
// first, so a second call would add to runs.
bool CStandInOptions::Parse(const std::vector<std::string>& args) {
    Steps steps;
    for (size_t i = 0; i < args.size(); ++i) {
        bool known = false;
        // The return value tells of errors, known of ownership: an unknown option returns true
        // with known false. i has not moved then, so the message below can still name it.
        if (!ReadSetting(args, i, known)) return false;
        if (!known && !ReadStep(args, i, steps, known)) return false;
        if (!known) return Fail("unknown option " + args[i]);
    }
    return true;
}

// Leaves i on the value, and the loop in Parse then steps past it: with "--type", "C++", "--log",
// i goes from 0 to 1 here and to 2 there. Whatever comes next is taken as the value, even text
// that begins with dashes.
bool CStandInOptions::Value(const std::vector<std::string>& args, size_t& i, std::string& out) {
    if (i + 1 >= args.size()) return Fail(args[i] + " needs a value");
    out = args[++i];
    return true;
}

bool CStandInOptions::Number(const std::vector<std::string>& args, size_t& i, int& out, int least) {
    // Refers to the element itself, so it still names the option after Value has moved i.
    const std::string& option = args[i];
    std::string text;
    if (!Value(args, i, text)) return false;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so *end is non-zero for "12x". Empty text
    // needs its own test: it would parse as 0 and pass wherever least is 0.
    if (text.empty() || *end || n < least)
        return Fail(option + ": not a number from " + std::to_string(least) + ": " + text);
    out = static_cast<int>(n);
    return true;
}

bool CStandInOptions::ReadSetting(const std::vector<std::string>& args, size_t& i, bool& known) {
    const std::string& option = args[i];
    known = true;
    std::string text;
    int n = 0;
    if (option == "--help" || option == "-h") {
        help = true;
    } else if (option == "--dll") {
        if (!Value(args, i, text)) return false;
        dll = WindowsPath(text);
    } else if (option == "--register") {
        registerDll = true;
    } else if (option == "--addin-dir") {
        if (!Value(args, i, text)) return false;
        // Trailing backslashes are then cut, but never below three characters: "/work/" ends as
        // "Z:\work", while "/" stays the root "Z:\".
        addInDirectory = WindowsPath(text);
        while (addInDirectory.size() > 3 && addInDirectory.back() == '\\') addInDirectory.pop_back();
    } else if (option == "--first-time") {
        firstTime = true;
    } else if (option == "--later") {
        firstTime = false;
    } else if (option == "--document") {
        if (!Value(args, i, text)) return false;
        document = WindowsPath(text);
    } else if (option == "--full-name") {
        if (!Value(args, i, text)) return false;
        // Kept as typed, without WindowsPath. Being optional, an empty value still differs from an
        // option that was not given.
        fullName = text;
    } else if (option == "--type") {
        if (!Value(args, i, text)) return false;
        documentType = text;
    } else if (option == "--read-only") {
        readOnly = true;
    } else if (option == "--project") {
        if (!Value(args, i, text)) return false;
        project = text;
    } else if (option == "--answers") {
        if (!Value(args, i, text)) return false;
        answersFile = WindowsPath(text);
    } else if (option == "--log") {
        printLog = true;
    } else if (option == "--raw") {
        raw = true;
    } else if (option == "--cookie") {
        if (!Number(args, i, n, 0)) return false;
        cookie = n;
    } else {
        known = false;
    }
    return true;
}

bool CStandInOptions::ReadStep(const std::vector<std::string>& args, size_t& i, Steps& steps, bool& known) {
    const std::string& option = args[i];
    SelectionChoice& selection = steps.selection;
    known = true;
    std::string text;
    int n = 0;
    if (option == "--select-line") {
        if (!Number(args, i, n, 1)) return false;
        selection = SelectionChoice{SelectionChoice::Kind::Line, n, std::string(), std::string()};
    } else if (option == "--select") {
        if (!Value(args, i, text)) return false;
        selection = SelectionChoice{SelectionChoice::Kind::Text, 0, text, std::string()};
    } else if (option == "--select-from") {
        if (!Value(args, i, text)) return false;
        selection = SelectionChoice{SelectionChoice::Kind::Span, 0, text, std::string()};
    } else if (option == "--select-to") {
        if (!Value(args, i, text)) return false;
        // Completes the span begun by --select-from, so any other kind is refused, and so is a
        // second --select-to once to holds text.
        if (selection.kind != SelectionChoice::Kind::Span || !selection.to.empty())
            return Fail("--select-to needs a --select-from before it");
        selection.to = text;
    } else if (option == "--select-none") {
        selection = SelectionChoice();
    } else if (option == "--menu-item") {
        if (!Number(args, i, steps.menuItem, 0)) return false;
    } else if (option == "--type-over") {
        if (!Value(args, i, text)) return false;
        // The strings are filled in the order command, typed, heading. The step gets its own copy
        // of the selection and menu item, so options further on do not reach back to it.
        runs.push_back(RunStep{std::string(), text, std::string(), selection, steps.menuItem});
    } else if (option == "--print") {
        if (!Value(args, i, text)) return false;
        // An empty heading would leave all three strings empty, the same step as --type-over with
        // empty text.
        if (text.empty()) return Fail("--print needs a heading");
        runs.push_back(RunStep{std::string(), std::string(), text, selection, steps.menuItem});
    } else if (option == "--run") {
        if (!Value(args, i, text)) return false;
        runs.push_back(RunStep{text, std::string(), std::string(), selection, steps.menuItem});
    } else {
        known = false;
    }
    return true;
}

}  // namespace standin
