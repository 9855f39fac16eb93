#pragma once
// The command line of idestandin.exe. Selection and menu options apply to
// the --run options that follow them, so one run can comment a file header
// at the top and then a function further down.
#include <optional>
#include <string>
#include <vector>

namespace standin {

// What to select before a command runs.
struct SelectionChoice {
    enum class Kind { None, Line, Text, Span } kind = Kind::None;  // None: a caret at the start
    int line = 0;
    std::string text;  // Span: from the first occurrence of text to the end of the first of to after it
    std::string to;
};

struct RunStep {
    std::string command;  // a registered command's name, or a method name; empty when typing
    std::string typed;    // with no command: typed over the selection, as a user edits the document
    std::string heading;  // with no command and nothing typed: the document printed under this heading
    SelectionChoice selection;
    int menuItem = 0;  // template menu: item from 1; 0 dismisses it
};

class CStandInOptions {
public:
    // False on a usage error; Error() says which.
    bool Parse(const std::vector<std::string>& args);
    const std::string& Error() const { return m_error; }
    static const char* Usage();

    bool help = false;
    std::string dll;  // Windows path; empty: found next to the program
    bool registerDll = false;
    std::string addInDirectory;     // empty: the DLL's own directory
    std::optional<bool> firstTime;  // none: first time when the add-in key has no "CFilePath"
    std::string document;
    std::optional<std::string> fullName;
    std::optional<std::string> documentType;
    bool readOnly = false;
    std::optional<std::string> project;
    std::string answersFile;
    std::vector<RunStep> runs;
    bool printLog = false;
    bool raw = false;
    long cookie = 1;

    // A Unix path ("/work/x") as Wine sees it ("Z:\work\x"); other paths unchanged.
    static std::string WindowsPath(const std::string& path);

private:
    // What the steps given so far leave for the next one.
    struct Steps {
        SelectionChoice selection;
        int menuItem = 0;
    };
    // Each reads the option at args[i] and its value, moving i past it;
    // known is false for an option that is not its own. False on an error.
    bool ReadSetting(const std::vector<std::string>& args, size_t& i, bool& known);
    bool ReadStep(const std::vector<std::string>& args, size_t& i, Steps& steps, bool& known);
    bool Value(const std::vector<std::string>& args, size_t& i, std::string& out);
    bool Number(const std::vector<std::string>& args, size_t& i, int& out, int least);
    bool Fail(const std::string& message);
    std::string m_error;
};

}  // namespace standin
