// The same template and macro files give the same bytes through TAVELIN.dll,
// loaded and driven by the IDE stand-in with its prompts answered in the real
// "Fill Information" dialog, and through tavelin.exe with the answers as flags.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "CCliTestBase.h"
#include "tests/support/Today.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CUiScript.h"

using standin::CStandInIde;
using standin::CStandInModel;
using standin::CUiScript;

namespace {

const char* const kDocumentName = "Parser.cpp";
// Has to end in kDocumentName: the IDE side is given both, while the program is given only this
// path.
const char* const kDocumentPath = "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp";
const char* const kProject = "Translator";
// Both sides work on this same text: the IDE holds it as the selected document, the program reads
// it from standard input.
const char* const kDeclaration = "int Parse(const char* pszText, int nLength, bool bStrict = false);\r\n";

// The order of the two ANOTHER_TEMPL_ blocks matters, since the cases choose them in the menu by
// position: Note is item 0 and Review Remark is item 1.
const std::string kTemplates =
    "Templates shared by the add-in and the command line.\r\n"
    "[FILE COMMENT]\r\n"
    "/*****************************************************\r\n"
    "** File    : $FILENAME$                             **\r\n"
    "** Path    : $FILENAMEWPATH$                        **\r\n"
    "** Project : $PROJECT$                              **\r\n"
    "** Date    : $DATE$                                 **\r\n"
    "** Purpose : $ASKTOUSERPurpose$                     **\r\n"
    "*****************************************************/\r\n"
    "[~FILE COMMENT]\r\n"
    "[FUNCTION COMMENT]\r\n"
    "//////////////////////////////////////////////////////////////////////////////\r\n"
    "// Arguments : $FUNCTIONARGUMENT$                                           //\r\n"
    "// Returns   : $ASKTOUSERReturn value$                                      //\r\n"
    "// Author    : $AUTHOR$                                                     //\r\n"
    "//////////////////////////////////////////////////////////////////////////////\r\n"
    "[~FUNCTION COMMENT]\r\n"
    "[CHANGELOG COMMENT]\r\n"
    "// $DATE$ $AUTHOR$ ($TEAM$): $SELECTION$\r\n"
    "// $DISCLAIMER$\r\n"
    "[~CHANGELOG COMMENT]\r\n"
    "[ANOTHER_TEMPL_Note]\r\n"
    "// Note of $DATE$: $ASKTOUSERNote$ **\r\n"
    "[~ANOTHER_TEMPL_Note]\r\n"
    "[ANOTHER_TEMPL_Review Remark]\r\n"
    "/* $ASKTOUSERRemark$ by $TEAM$ in $FILENAME$ */\r\n"
    "[~ANOTHER_TEMPL_Review Remark]\r\n";

// The three macros differ in the spaces around name and value, and the last value runs over two
// lines, so the comparison also covers how both sides read these forms.
const std::string kMacros =
    "#@ $AUTHOR$ = A. Writer @#\r\n"
    "#@$TEAM$=Editor Tools@#\r\n"
    "#@ $DISCLAIMER$ =\r\n"
    "Provided without any warranty.\r\n"
    "Use at your own risk. @#\r\n";

// One answer as the user gives it: typed into the dialog, or the dialog closed.
struct Answer {
    // Without the " :" that the dialog's label adds to it.
    std::string prompt;
    // Not used when cancelled is set.
    std::string text;
    bool cancelled = false;
};

struct ParityCase {
    const char* name;
    const char* ideCommand;  // the command the IDE runs
    std::vector<std::string> cliCommand;
    int menuItem;  // the template menu's item to choose; -1 for none
    // In the order the prompts come up: the script is filled in this order, and the labels are
    // checked by index.
    std::vector<Answer> answers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParityCase. Failures then show the case's name and not its raw bytes.
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

// "/build/TAVELIN.dll" becomes "Z:\build\TAVELIN.dll"; a path that does not start with "/" is
// returned unchanged.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        std::replace(path.begin(), path.end(), '/', '\\');
        path = "Z:" + path;
    }
    return path;
}

}  // namespace

class CliDllParity : public CCliTestBase, public ::testing::WithParamInterface<ParityCase> {
protected:
    // The outcome is kept in a static member so that SetUp can fail each case with a clear message
    // when registration did not work.
    static void SetUpTestSuite() {
        // Registered once: this program runs in a Wine prefix of its own.
        s_registered = CStandInIde::RegisterServer(WindowsPath(TAVELIN_DLL_PATH)) == 0;
    }

    void SetUp() override {
        // Comes first because Write needs the folder that the base class creates.
        CCliTestBase::SetUp();
        ASSERT_TRUE(s_registered) << "regsvr32 could not register TAVELIN.dll";
        // S_FALSE, for a thread where COM is already initialised, counts as success too and also
        // has to be balanced by CoUninitialize.
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        m_comReady = true;
        Write("addin/CommTemp.txt", kTemplates);
        Write("addin/Macro.txt", kMacros);
    }

    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so CoUninitialize must
        // run only if CoInitializeEx succeeded.
        if (m_comReady) ::CoUninitialize();
        CCliTestBase::TearDown();
    }

    // What the add-in leaves in a document that holds the declaration, all selected.
    std::string RunInTheIde(const ParityCase& c, std::vector<std::string>& labels) {
        auto model = CStandInModel::Create();
        standin::StandInDocument document;
        document.name = kDocumentName;
        document.fullName = kDocumentPath;
        document.text = kDeclaration;
        document.selectionEnd = document.text.size();
        model->OpenDocument(document);
        model->SetActiveProject(kProject);

        CStandInIde ide(model);
        standin::ConnectOptions options;
        // The IDE's "FileName" names the DLL; the add-in takes its folder as the add-in directory.
        options.fileName = PathOf("addin") + "\\TAVELIN.dll";
        const HRESULT connected = ide.Connect(options);
        EXPECT_EQ(S_OK, connected) << ide.LastError();
        // ASSERT_ macros cannot be used in a function that returns a value, so the failure is
        // recorded by EXPECT_EQ and the function leaves by hand.
        if (FAILED(connected)) return std::string();

        CUiScript script;
        if (c.menuItem >= 0) script.ChooseMenuItem(c.menuItem);
        // Sized before the loop because the script is given pointers to the elements; growing the
        // vector later could move them.
        labels.resize(c.answers.size());
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            if (c.answers[i].cancelled) {
                // The text typed before Escape must not reach the document, because the program's
                // side gives an empty answer for this prompt.
                script.CancelPrompt(standin::CancelBy::EscapeKey, "typed, then dropped", &labels[i]);
            } else {
                script.AnswerPrompt(c.answers[i].text, &labels[i]);
            }
        }
        // Starts as a failure, so the check below also catches a command that was never run.
        HRESULT ran = E_FAIL;
        const std::vector<std::string> failures =
            script.RunWhile([&] { ran = ide.RunCommand(c.ideCommand); });
        EXPECT_EQ(S_OK, ran) << ide.LastError();
        EXPECT_EQ(std::vector<std::string>(), failures);
        const std::string text = model->ActiveDocumentText();
        ide.Disconnect();
        return text;
    }

    // What tavelin.exe writes for the same selection.
    ChildResult RunTheProgram(const ParityCase& c) {
        std::vector<std::string> args = c.cliCommand;
        for (const std::string& arg :
             {std::string("--templates"), PathOf("addin/CommTemp.txt"), std::string("--macros"),
              PathOf("addin/Macro.txt"), std::string("--document"), std::string(kDocumentPath),
              std::string("--project"), std::string(kProject), std::string("--strict")}) {
            args.push_back(arg);
        }
        for (const Answer& answer : c.answers) {
            // A closed dialog answers with nothing, as an empty answer does.
            args.push_back("--answer");
            // The prompt itself may hold "=", as in "bStrict = false_ARGUMENT=stop at the first
            // error", so the first "=" is not always the separator.
            args.push_back(answer.prompt + "=" + (answer.cancelled ? "" : answer.text));
        }
        return Run(args, kDeclaration);
    }

    static bool s_registered;
    bool m_comReady = false;
};

bool CliDllParity::s_registered = false;

TEST_P(CliDllParity, SameFilesGiveTheSameBytes) {
    const ParityCase& c = GetParam();
    // Both read the clock for $DATE$. Should midnight fall between the two
    // runs, they may rightly differ: the pair runs once more, which cannot
    // meet another midnight.
    std::vector<std::string> labels;
    std::string fromTheIde;
    ChildResult fromTheProgram;
    // The day is read before and after the pair of runs. If it is the same, the first attempt
    // counts; the second attempt counts in either case, so the loop ends after two rounds at most.
    for (int attempt = 1;; ++attempt) {
        const std::string dayBefore = testsupport::Today();
        labels.clear();
        fromTheIde = RunInTheIde(c, labels);
        fromTheProgram = RunTheProgram(c);
        if (testsupport::Today() == dayBefore || attempt == 2) break;
    }
    // If connecting to the IDE failed, labels is empty and this loop checks nothing; that failure
    // is already recorded.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(c.answers[i].prompt + " :", labels[i]) << "prompt " << i;
    }
    ASSERT_EQ(0, fromTheProgram.exitCode) << fromTheProgram.err;
    // Without this check, two sides that both passed the declaration through unchanged would count
    // as equal.
    ASSERT_NE(std::string(kDeclaration), fromTheIde) << "the add-in wrote nothing";
    EXPECT_BYTES(fromTheIde, fromTheProgram.out);
}

// The argument prompts in the function case are the declaration's text after the first word, with
// _ARGUMENT added: "const char* pszText" asks for "char* pszText_ARGUMENT", and "bool bStrict =
// false" for "bStrict = false_ARGUMENT". The names become part of the test names, so they may hold
// only letters and digits. The changelog case has no answers because its template asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliDllParity,
    ::testing::Values(
        ParityCase{"FileComment",
                   "FileComment",
                   {"file"},
                   -1,
                   {{"Purpose", "Reads tokens from the input buffer and builds the syntax tree"}}},
        ParityCase{"FunctionComment",
                   "AnnotronFunctionComment",
                   {"function"},
                   -1,
                   {{"char* pszText_ARGUMENT", "text to parse"},
                    {"nLength_ARGUMENT", "number of characters"},
                    {"bStrict = false_ARGUMENT", "stop at the first error"},
                    {"Return value", "count of tokens read, or -1 when the input ends too early"}}},
        ParityCase{"ChangeLogComment", "AnnotronChangelogComment", {"changelog"}, -1, {}},
        ParityCase{"FirstExtraTemplate",
                   "FormatCodeWithPreCondition",
                   {"template", "Note"},
                   0,
                   {{"Note", "a note long enough to be longer than its prompt"}}},
        ParityCase{"SecondExtraTemplateWithClosedPrompt",
                   "FormatCodeWithPreCondition",
                   {"template", "Review Remark"},
                   1,
                   {{"Remark", "", true}}}),
    [](const ::testing::TestParamInfo<ParityCase>& info) { return std::string(info.param.name); });
