// idestandin.exe: plays Developer Studio 6.0 for TAVELIN.dll (see --help).
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "fileio/CFileAccess.h"
#include "idestandin/CCallLog.h"
#include "idestandin/CPromptResponder.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CStandInOptions.h"

using namespace standin;

namespace {

// Print is also reached through the callback given to the responder; the lock keeps each text in
// one piece if calls overlap.
std::mutex g_printLock;

void Print(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_printLock);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed each time, so the lines already printed are out even if a later step hangs or ends
    // the process.
    std::fflush(stdout);
}

void PrintLine(const std::string& line) { Print(line + "\n"); }

std::string HexCode(HRESULT hr) {
    // 0x, eight digits and the terminating zero take 11 of the 16 bytes; E_FAIL comes out as
    // 0x80004005.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A directory of that name does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string DefaultDll() {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string here = CFileAccess::DirectoryOf(self);
    const std::string besides = here + "\\TAVELIN.dll";
    // A DLL beside the program wins. Otherwise, for a program in C:\out\ide, the path is that of
    // TAVELIN.dll in C:\out\server, returned without checking that it exists.
    if (FileExists(besides)) return besides;
    return CFileAccess::AbsolutePath(here + "\\..\\server\\TAVELIN.dll");
}

bool ReadFileText(const std::string& path, std::string& out) {
    // Binary mode keeps CR LF as it stands in the file. out is assigned only at the end, so it is
    // untouched when the file cannot be opened.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
    std::fclose(file);
    out = std::move(text);
    return true;
}

void PrintDocument(const CStandInModel& model, const std::string& heading, bool raw) {
    const StandInDocument document = model.ActiveDocument();
    std::string text = document.text;
    if (!raw) {
        std::string shown;
        for (size_t i = 0; i < text.size(); ++i) {
            // Drops the CR of a CR LF pair only; a lone CR stays. The bytes a, CR, LF, b, CR, c
            // are printed as a, LF, b, CR, c.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            shown += text[i];
        }
        text = shown;
    }
    std::string rule = "---- " + heading + ": " + document.name + " ";
    // Pads the heading to 78 columns to match the closing rule: "---- before: a.cpp " has 19
    // characters and gets 59 dashes. A longer heading is left uncut.
    if (rule.size() < 78) rule.append(78 - rule.size(), '-');
    PrintLine(rule);
    Print(text);
    // Ends an unfinished last line so that the closing rule starts on its own line.
    if (!text.empty() && text.back() != '\n') Print("\n");
    PrintLine(std::string(78, '-'));
}

bool ApplySelection(CStandInModel& model, const SelectionChoice& choice) {
    switch (choice.kind) {
        // A plain caret is also accepted when there is no active document; the other kinds succeed
        // only if the model finds what they name.
        case SelectionChoice::Kind::None: return model.SetSelection(0, 0) || !model.HasActiveDocument();
        case SelectionChoice::Kind::Line: return model.SelectLine(choice.line);
        case SelectionChoice::Kind::Text: return model.SelectText(choice.text);
        case SelectionChoice::Kind::Span: return model.SelectSpan(choice.text, choice.to);
    }
    return false;
}

std::string DescribeSelection(const SelectionChoice& choice) {
    switch (choice.kind) {
        case SelectionChoice::Kind::None: return "a caret at the start";
        case SelectionChoice::Kind::Line: return "line " + std::to_string(choice.line);
        case SelectionChoice::Kind::Text: return CCallLog::Quote(choice.text);
        case SelectionChoice::Kind::Span:
            return "from " + CCallLog::Quote(choice.text) + " to " + CCallLog::Quote(choice.to);
    }
    return "?";
}

class CComApartment {
public:
    CComApartment() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CComApartment() {
        // CoUninitialize must balance each successful CoInitializeEx, and S_FALSE, meaning already
        // initialized, is a success too. After a failure there is nothing to undo.
        if (SUCCEEDED(m_hr)) ::CoUninitialize();
    }
    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
};

// The document and the project as the options give them; false, told, where the document cannot be read.
bool SetUpModel(const CStandInOptions& options, CStandInModel& model) {
    // The names, type and read-only flag act on the active document, so they are applied only
    // after a document has been opened. The project does not depend on one.
    if (!options.document.empty()) {
        if (!model.OpenDocumentFromFile(options.document)) {
            PrintLine("idestandin: cannot read the document " + options.document);
            return false;
        }
        // The text has already been read from the real path, so the document can be shown under
        // another one: a full name of C:\src\a.cpp also sets the name to a.cpp.
        if (options.fullName)
            model.SetActiveDocumentNames(CFileAccess::FileNameOf(*options.fullName), *options.fullName);
        if (options.documentType) model.SetActiveDocumentType(*options.documentType);
        if (options.readOnly) model.SetActiveDocumentReadOnly(true);
    }
    if (options.project) model.SetActiveProject(*options.project);
    return true;
}

// The answers file; false, told, where it cannot be read or holds a line that is no answer.
bool LoadAnswers(const CStandInOptions& options, CPromptResponder& responder) {
    if (options.answersFile.empty()) return true;
    std::string answers;
    if (!ReadFileText(options.answersFile, answers)) {
        PrintLine("idestandin: cannot read the answers file " + options.answersFile);
        return false;
    }
    // SetAnswers returns 0 when all lines are fine, otherwise the number of the bad line, which is
    // printed.
    if (int bad = responder.SetAnswers(answers)) {
        PrintLine("idestandin: line " + std::to_string(bad) + " of " + options.answersFile +
                  " is not PROMPT=ANSWER");
        return false;
    }
    return true;
}

// What the connection gave: OnConnection's answer, CFilePath, the commands and buttons.
void TellConnection(const ConnectOptions& connect, bool connected, const CStandInModel& model) {
    std::string commandNames;
    // Builds a list such as "First, Second (refused)"; a refused command is listed too, so the
    // output shows that the add-in tried to register it.
    for (const RegisteredCommand& command : model.Commands()) {
        commandNames +=
            (commandNames.empty() ? "" : ", ") + command.name + (command.accepted ? "" : " (refused)");
    }
    // fileName is dereferenced here for a first connection, so the caller must have set it; Run
    // does so before Connect.
    PrintLine(std::string("Connected ") +
              (connect.firstTime ? "for the first time, FileName " + *connect.fileName : "again") +
              ": OnConnection answered " + (connected ? "true" : "false"));
    std::string cFilePath;
    if (CStandInIde::ReadAddInValue("CFilePath", cFilePath)) PrintLine("   CFilePath: " + cFilePath);
    PrintLine("   commands: " + (commandNames.empty() ? std::string("none") : commandNames));
    PrintLine("   toolbar buttons: " + std::to_string(model.Buttons().size()));
}

// One step of --run, --type-over or --print; false where it failed.
bool RunStepOf(const CStandInOptions& options, const RunStep& step, CStandInModel& model, CStandInIde& ide,
               CPromptResponder& responder) {
    // A heading marks a print step. Without an active document it prints nothing and still counts
    // as done.
    if (!step.heading.empty()) {
        if (model.HasActiveDocument()) PrintDocument(model, step.heading, options.raw);
        return true;
    }
    // The selection is set anew for each step, since earlier commands may have moved it. With no
    // document the step goes on, so that commands can run without one.
    if (model.HasActiveDocument() && !ApplySelection(model, step.selection)) {
        PrintLine("== " + step.command + ": cannot select " + DescribeSelection(step.selection));
        return false;
    }
    if (step.command.empty()) {
        // The user edits the document: the text typed over the selection.
        PrintLine("== typed " + CCallLog::Quote(step.typed) + " over " + DescribeSelection(step.selection));
        // The same model call as a write to the selection's Text property, so it is refused under
        // the same conditions.
        if (model.PutSelectionText(model.ActiveDocumentId(), step.typed)) return true;
        PrintLine("   cannot type into the document");
        return false;
    }
    // Set before the command starts, because a menu is shown while the command is still running
    // and must find its choice ready.
    responder.SetMenuItem(step.menuItem);
    PrintLine(
        "== " + step.command +
        (model.HasActiveDocument() ? ", selection " + DescribeSelection(step.selection) : std::string()));
    RegisteredCommand command;
    // A name the add-in registered runs as a command; any other name is tried as a method. The
    // command variable only receives the lookup's result.
    const HRESULT hr = model.FindCommand(step.command, command) ? ide.RunCommand(step.command)
                                                                : ide.InvokeMethod(step.command);
    if (SUCCEEDED(hr)) return true;
    PrintLine("   failed: " + ide.LastError());
    return false;
}

// The steps, with the dialogs answered meanwhile, then the disconnection; returns the failures.
int RunSteps(const CStandInOptions& options, CStandInModel& model, CStandInIde& ide,
             CPromptResponder& responder) {
    int failures = 0;
    // Must be running before the first step, as a command that opens a dialog does not return
    // until the dialog is answered.
    responder.Start();
    for (const RunStep& step : options.runs) {
        // A failed step is counted and the next ones still run, so one call can report several
        // failures.
        if (!RunStepOf(options, step, model, ide, responder)) ++failures;
    }
    // Stopped before Problems is read, so that the count covers the whole run.
    responder.Stop();
    failures += responder.Problems();
    if (model.HasActiveDocument()) PrintDocument(model, "after", options.raw);
    // Comes after the "after" print and before the count of live objects, which therefore shows
    // what is still held once the add-in has been told to disconnect. A failing result is printed,
    // not added to the failures.
    const HRESULT hr = ide.Disconnect();
    PrintLine(std::string("Disconnected") + (FAILED(hr) ? " with " + HexCode(hr) : std::string()) +
              "; IDE objects still alive: " + std::to_string(model.LiveObjects()));
    return failures;
}

// Returns the exit code: 2 when the setup or the connection fails, 1 when the add-in refuses or a
// step fails, 0 otherwise.
int Run(const CStandInOptions& options) {
    const std::string dll = CFileAccess::AbsolutePath(options.dll.empty() ? DefaultDll() : options.dll);
    if (options.registerDll) {
        const int code = CStandInIde::RegisterServer(dll);
        PrintLine("regsvr32 /s " + dll + ": exit code " + std::to_string(code));
        if (code != 0) return 2;
    }

    // Declared before the model and the IDE: locals are destroyed in reverse order, so COM is
    // still initialized while those two let go of their objects.
    CComApartment com;
    if (FAILED(com.Result())) {
        PrintLine("idestandin: CoInitializeEx failed (" + HexCode(com.Result()) + ")");
        return 2;
    }
    std::shared_ptr<CStandInModel> model = CStandInModel::Create();
    if (!SetUpModel(options, *model)) return 2;
    CPromptResponder responder(PrintLine);
    if (!LoadAnswers(options, responder)) return 2;

    ConnectOptions connect;
    std::string cFilePath;
    // An explicit option decides; without one, a missing CFilePath value means that the add-in has
    // not been connected before.
    connect.firstTime =
        options.firstTime ? *options.firstTime : !CStandInIde::ReadAddInValue("CFilePath", cFilePath);
    // Replaces only the directory of the name told to the add-in: with D:\addins and
    // C:\out\TAVELIN.dll it becomes D:\addins\TAVELIN.dll.
    connect.fileName =
        options.addInDirectory.empty() ? dll : options.addInDirectory + "\\" + CFileAccess::FileNameOf(dll);
    connect.cookie = options.cookie;
    CStandInIde ide(model);
    if (FAILED(ide.Connect(connect))) {
        PrintLine("idestandin: " + ide.LastError());
        return 2;
    }
    // Connect can succeed while the add-in itself answers false. That is a refusal, counted as one
    // failure, and no steps are run.
    const bool connected = ide.ConnectionResult() != VARIANT_FALSE;
    TellConnection(connect, connected, *model);
    int failures = connected ? 0 : 1;
    if (model->HasActiveDocument()) PrintDocument(*model, "before", options.raw);
    if (connected) {
        failures += RunSteps(options, *model, ide, responder);
    } else {
        // As Developer Studio does: no command runs, and no OnDisconnection.
        PrintLine(
            "Let go of the add-in without running a command or calling OnDisconnection; "
            "IDE objects still alive: " +
            std::to_string(model->LiveObjects()));
    }
    // Printed last, so that calls made during the disconnection are listed too.
    if (options.printLog) {
        PrintLine("---- calls the add-in made ----");
        for (const std::string& line : model->Log().Lines()) PrintLine("   " + line);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede all output. In text mode each LF would be written as CR LF, which would turn a
    // raw document's CR LF into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args(argv + 1, argv + argc);
    CStandInOptions options;
    // Bad arguments put the usage on stderr and return 2; asking for help puts it on stdout and
    // returns 0.
    if (!options.Parse(args)) {
        std::fprintf(stderr, "idestandin: %s\n\n%s", options.Error().c_str(), CStandInOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CStandInOptions::Usage(), stdout);
        return 0;
    }
    return Run(options);
}
