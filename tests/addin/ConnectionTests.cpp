// Connecting the add-in as the IDE does: the commands and buttons it
// registers, the directory it remembers, and the paths where it says no.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAddInFixture.h"
#include "devstudio/DevStudio.h"
#include "win/CDispatchCaller.h"

using standin::CommandBarButton;
using standin::CStandInIde;
using standin::CUiScript;
using standin::RegisteredCommand;
using win::CDispatchCaller;

namespace {

class Connection : public CAddInFixture {
protected:
    // Starts from a marker no test expects as a path, and ignores the result of the read. A value
    // that was never stored can then be told from one stored as an empty string, which several
    // tests expect.
    std::string CFilePath() {
        std::string value = "<missing>";
        CStandInIde::ReadAddInValue("CFilePath", value);
        return value;
    }
};

// The template body begins right after the opening tag, so its first line break is part of the
// text. That is why the expected documents start with an empty line before "// plain header".
const char kPlainFileComment[] = "[FILE COMMENT]\r\n// plain header\r\n[~FILE COMMENT]\r\n";

// One row per command, in the order of registration, since the tests match rows to recorded
// commands by index.
struct ExpectedCommand {
    // Four parts separated by line feeds. The first is the command's name, the same one its button
    // refers to.
    const char* commandString;
    const char* method;
    long glyph;
};

// The glyphs run 0, 1, 2, 3, 5, 6: index 4 is skipped, so a glyph can't be derived from the
// position in this table.
const ExpectedCommand kExpectedCommands[] = {
    {"FileComment\nApply File Comment\nApply File Comment\nApplyFileComment", "FileHeaderComment", 0},
    {"AnnotronFunctionComment\nFunction Comment\nFunction Comment\nAnnotronFunctionComment",
     "DoFunctionComment", 1},
    {"AnnotronChangelogComment\nChangeLog Comment\nChangeLog Comment\nChangeLog Comment", "ChangeLogComment",
     2},
    {"FormatCodeWithPreCondition\nFormat Code Like #defines\nFormat Code Like #defines\nFormat Code Like "
     "#defines",
     "FormatCodeWithPreCondition", 3},
    {"AnnotronOption\nShow Option Dialog\nShow Option Dialog\nShowOptionDialog", "ShowOption", 5},
    {"AnnotronUpdateComment\nUpdate Comment\nUpdate Comment\nUpdateComment", "UpdateComment", 6},
};

// Must keep the order of kExpectedCommands, because one index serves both. Each name is the text
// before the first line feed of the matching commandString.
const char* const kCommandNames[] = {
    "FileComment",    "AnnotronFunctionComment", "AnnotronChangelogComment", "FormatCodeWithPreCondition",
    "AnnotronOption", "AnnotronUpdateComment"};

TEST_F(Connection, TheFirstConnectionRegistersSixCommandsAndTheirButtons) {
    standin::ConnectOptions options;
    options.fileName = FileNameInScratch();
    options.cookie = 42;
    ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
    EXPECT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);

    const std::vector<RegisteredCommand> commands = Model().Commands();
    // Fatal, because the loop uses i on two tables of six entries and a seventh command would read
    // past their ends.
    ASSERT_EQ(commands.size(), 6u);
    for (size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(kCommandNames[i]);
        EXPECT_EQ(commands[i].commandString, kExpectedCommands[i].commandString)
            << addintest::Visible(commands[i].commandString);
        EXPECT_EQ(commands[i].methodName, kExpectedCommands[i].method);
        EXPECT_EQ(commands[i].glyph, kExpectedCommands[i].glyph);
        EXPECT_EQ(commands[i].cookie, 42);
    }
    const std::vector<standin::CallRecord> added = Model().Log().Calls("AddCommand");
    ASSERT_EQ(added.size(), 6u);
    // Checks the types as the add-in passed them: two strings, two longs and a Boolean by
    // reference, through which the callee can write an answer back.
    EXPECT_EQ(added[0].types, (std::vector<VARTYPE>{VT_BSTR, VT_BSTR, VT_I4, VT_I4, VT_BOOL | VT_BYREF}));

    const std::vector<CommandBarButton> buttons = Model().Buttons();
    // Fatal for the same reason as the command count: kCommandNames is indexed below.
    ASSERT_EQ(buttons.size(), 6u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].buttonType, 1);
        EXPECT_EQ(buttons[i].commandName, kCommandNames[i]);
        EXPECT_EQ(buttons[i].cookie, 42);
    }
}

TEST_F(Connection, SetAddInInfoNamesTheDllTheBitmapsAndTheCookie) {
    standin::ConnectOptions options;
    options.fileName = FileNameInScratch();
    options.cookie = 7;
    ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
    const standin::AddInInfo info = Model().GetAddInInfo();
    ASSERT_TRUE(info.called);
    // Looks the module up only after Connect, when the DLL is loaded. The handle is narrowed to a
    // long, so a 64-bit build would compare just its low 32 bits.
    EXPECT_EQ(info.instance, static_cast<long>(reinterpret_cast<INT_PTR>(::GetModuleHandleA("TAVELIN.dll"))));
    EXPECT_EQ(info.mediumBitmap, 128);
    EXPECT_EQ(info.largeBitmap, 129);
    EXPECT_EQ(info.cookie, 7);
    // Registration comes after SetAddInInfo, which hands over the command object.
    const std::vector<std::string> calls = Model().Log().Lines();
    ASSERT_FALSE(calls.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this prefix.
    EXPECT_EQ(calls[0].rfind("Application.SetAddInInfo(", 0), 0u) << calls[0];
    EXPECT_TRUE(Model().AddInDispatch());
}

TEST_F(Connection, TheFirstConnectionRemembersTheDirectoryOfFileNameAndReadsTheFilesThere) {
    ConnectWith(kPlainFileComment);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(CFilePath(), m_dir.Path());
    OpenParserCpp("int x;\r\n");
    // The comment goes in front of the selected line, so the expected text is the template body
    // followed by the untouched "int x;".
    ASSERT_TRUE(Model().SelectLine(1));
    RunCommand("FileComment");
    const std::string text = Model().ActiveDocumentText();
    EXPECT_EQ(text, "\r\n// plain header\r\nint x;\r\n") << addintest::Visible(text);
}

TEST_F(Connection, ALaterConnectionReadsCFilePathUnchangedAndAddsNoButtons) {
    ConnectWith(kPlainFileComment);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Ide().Disconnect(), S_OK);
    // Drops what the first connection registered, so that the six commands and the absence of
    // buttons below describe the second connection alone.
    Model().ClearRegistrations();

    // Set by hand to another folder; "FileName" now points somewhere else again.
    CTempDirectory other;
    other.Write("CommTemp.txt", "[FILE COMMENT]\r\n// other header\r\n[~FILE COMMENT]\r\n");
    ASSERT_TRUE(CStandInIde::WriteAddInValue("CFilePath", other.Path()));
    // If the later connection worked the directory out again, CFilePath would become
    // "C:\Elsewhere" and the check against other.Path() would fail.
    ASSERT_TRUE(CStandInIde::WriteAddInValue("FileName", "C:\\Elsewhere\\TAVELIN.dll"));

    standin::ConnectOptions later;
    later.firstTime = false;
    ASSERT_EQ(Ide().Connect(later), S_OK) << Ide().LastError();
    EXPECT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);
    EXPECT_EQ(Model().Commands().size(), 6u);
    EXPECT_TRUE(Model().Buttons().empty());
    EXPECT_EQ(CFilePath(), other.Path());

    // With an empty document the result is the template body alone, and its wording shows which
    // folder's CommTemp.txt was read.
    OpenParserCpp("");
    RunCommand("FileComment");
    EXPECT_EQ(Model().ActiveDocumentText(), "\r\n// other header\r\n");
}

TEST_F(Connection, CFilePathIsThePartOfFileNameBeforeItsLastBackslash) {
    const std::string long510 = "C:\\" + std::string(507, 'a');  // 510 bytes: fits with its zero
    const std::string long511 = "C:\\" + std::string(508, 'a');  // 511 bytes: still fits
    const std::string long512 = "C:\\" + std::string(509, 'a');  // 512 bytes: does not fit
    // A path without a backslash gives an empty directory, and a trailing backslash is simply cut
    // off. The longest name that fits has 511 bytes, 512 with its zero. So long510 + "\x", at 512
    // bytes, gives "" and not long510, while long511 still gives "C:", the part before its only
    // backslash.
    const struct {
        std::string fileName;
        std::string expected;
    } cases[] = {
        {"C:\\Program Files\\Tavelin\\TAVELIN.dll", "C:\\Program Files\\Tavelin"},
        {"C:\\TAVELIN.dll", "C:"},
        {"TAVELIN.dll", ""},
        {"", ""},
        {"C:\\Addins\\", "C:\\Addins"},
        {long510 + "\\x", ""},
        {long510, "C:"},
        {long511, "C:"},
        {long512, ""},
    };
    for (const auto& c : cases) {
        // Shows at most 60 characters of the name, and its full size, because the long cases
        // differ only in length.
        SCOPED_TRACE("FileName '" + c.fileName.substr(0, 60) + "' of " + std::to_string(c.fileName.size()) +
                     " bytes");
        // Each case starts without stored values, so a CFilePath left by the case before can't
        // pass for this one's result.
        ASSERT_TRUE(CStandInIde::DeleteAddInKey());
        standin::ConnectOptions options;
        options.fileName = c.fileName;
        ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
        EXPECT_EQ(CFilePath(), c.expected);
        ASSERT_EQ(Ide().Disconnect(), S_OK);
    }
}

TEST_F(Connection, WithoutFileNameTheFirstConnectionStoresAnEmptyCFilePath) {
    standin::ConnectOptions options;
    options.writeFileName = false;
    ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
    EXPECT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);
    // An empty string and not "<missing>": the value is written even when there is no FileName to
    // derive it from.
    EXPECT_EQ(CFilePath(), "");
}

TEST_F(Connection, ARefusedCommandStopsTheConnection) {
    // Counts from 1: the third AddCommand is refused, which is commands[2] below.
    Model().RefuseAddCommand(3);
    standin::ConnectOptions options;
    options.fileName = FileNameInScratch();
    ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
    // The refusal travels in the VARIANT_BOOL, not in the HRESULT, which stays S_OK.
    EXPECT_EQ(Ide().OnConnectionResult(), S_OK);
    EXPECT_EQ(Ide().ConnectionResult(), VARIANT_FALSE);

    const std::vector<RegisteredCommand> commands = Model().Commands();
    ASSERT_EQ(commands.size(), 3u) << "the later commands are not tried";
    EXPECT_TRUE(commands[0].accepted);
    EXPECT_TRUE(commands[1].accepted);
    EXPECT_FALSE(commands[2].accepted);
    EXPECT_EQ(commands[2].name, "AnnotronChangelogComment");
    EXPECT_TRUE(Model().Buttons().empty());
    // Stricter than the empty button list: no button was even asked for, since buttons come after
    // all the commands.
    EXPECT_EQ(Model().Log().Count("AddCommandBarButton"), 0u);

    // The IDE lets go of an add-in that refused, without OnDisconnection, and
    // that leaves nothing of the add-in alive.
    EXPECT_FALSE(Ide().IsConnected());
    EXPECT_EQ(Ide().OnDisconnectionCalls(), 0);
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_OK);
    EXPECT_EQ(Model().LiveObjects(), 0);
}

TEST_F(Connection, AnObjectThatIsNotTheApplicationIsRefused) {
    CLSID clsid;
    ASSERT_EQ(CStandInIde::FindClass(clsid), S_OK);
    // Created directly and not through Ide().Connect, so that the test can choose what
    // OnConnection receives as the application.
    win::ComPtr<devstudio::IDSAddIn> addIn;
    ASSERT_EQ(
        ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, devstudio::IID_IDSAddIn, addIn.put_void()),
        S_OK);
    // The documents collection answers IDispatch, but not IApplication.
    win::ComPtr<IDispatch> application = Model().CreateApplication();
    win::ComPtr<IDispatch> documents;
    ASSERT_EQ(CDispatchCaller(application.get()).GetDispatch(L"Documents", documents), S_OK);
    ASSERT_TRUE(documents);
    // Forgets the calls made while fetching the collection, so that any line found later comes
    // from OnConnection.
    Model().Log().Clear();

    // Preset to the opposite of the expected answer, here and before the second call, so that an
    // OnConnection that leaves it untouched fails the test.
    VARIANT_BOOL connected = VARIANT_TRUE;
    EXPECT_EQ(addIn->OnConnection(documents.get(), VARIANT_TRUE, 1, &connected), S_OK);
    EXPECT_EQ(connected, VARIANT_FALSE);
    connected = VARIANT_TRUE;
    EXPECT_EQ(addIn->OnConnection(nullptr, VARIANT_TRUE, 1, &connected), S_OK);
    EXPECT_EQ(connected, VARIANT_FALSE);
    EXPECT_EQ(Model().Log().Lines(), std::vector<std::string>{});
    // Let go as the IDE does after a refusal, without OnDisconnection: nothing was made.
    addIn.reset();
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_OK);
}

TEST_F(Connection, AnUnreadableTemplateFileIsReportedAndTheConnectionGoesOn) {
    m_dir.Write("CommTemp.txt", kPlainFileComment);
    // Held without sharing, as another program might hold it.
    win::UniqueFile held(::CreateFileA(m_dir.File("CommTemp.txt").c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);

    standin::MessageBoxSeen box;
    CUiScript script;
    script.AcceptMessageBox("Tavelin", &box);
    // Stays E_FAIL if the lambda never runs, so the check on hr below can't pass by accident.
    HRESULT hr = E_FAIL;
    standin::ConnectOptions options;
    options.fileName = FileNameInScratch();
    // Connect can't return while its message box is open, so it runs under the script, which
    // accepts the box.
    std::vector<std::string> failures = script.RunWhile([&] { hr = Ide().Connect(options); });
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_EQ(hr, S_OK) << Ide().LastError();
    EXPECT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);
    EXPECT_EQ(box.text, "Cannot read the file " + m_dir.File("CommTemp.txt") + ".");
    EXPECT_EQ(box.icon, standin::MessageBoxIcon::Error);
    EXPECT_EQ(Model().Commands().size(), 6u);
}

TEST_F(Connection, AnUnreadableFileIsReportedByThePathItsStoreTriedToRead) {
    // The directory comes in a roundabout form ("<dir>\\."): each store reads
    // the file at its absolute path, and the message names that path.
    const struct {
        const char* what;
        bool templatesToo;
    } cases[] = {{"Macro.txt alone, no CommTemp.txt", false}, {"both files", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before held and so destroyed after it: the handles are closed first, as a file
        // held without sharing can't be deleted.
        CTempDirectory dir;
        std::vector<win::UniqueFile> held;
        // CommTemp.txt comes first, the same order in which the messages are expected.
        for (const char* name : {"CommTemp.txt", "Macro.txt"}) {
            if (std::string(name) == "CommTemp.txt" && !c.templatesToo) continue;
            dir.Write(name, std::string(name) == "Macro.txt" ? "#@ $A$ = 1 @#\r\n" : kPlainFileComment);
            // Held without sharing, as another program might hold it.
            held.emplace_back(::CreateFileA(dir.File(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_NE(held.back().get(), INVALID_HANDLE_VALUE);
        }
        std::vector<std::string> expected;
        if (c.templatesToo) expected.push_back("Cannot read the file " + dir.File("CommTemp.txt") + ".");
        expected.push_back("Cannot read the file " + dir.File("Macro.txt") + ".");

        // Sized once and never grown, because the script keeps pointers to the elements.
        std::vector<standin::MessageBoxSeen> boxes(expected.size());
        CUiScript script;
        for (standin::MessageBoxSeen& box : boxes) script.AcceptMessageBox("Tavelin", &box);
        HRESULT hr = E_FAIL;
        standin::ConnectOptions options;
        // The part before the last backslash is "<dir>\.", while the expected messages name
        // "<dir>\Macro.txt" without the dot.
        options.fileName = dir.Path() + "\\.\\TAVELIN.dll";
        std::vector<std::string> failures = script.RunWhile([&] { hr = Ide().Connect(options); });
        EXPECT_EQ(failures, std::vector<std::string>{});
        ASSERT_EQ(hr, S_OK) << Ide().LastError();
        EXPECT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);
        std::vector<std::string> texts;
        for (const standin::MessageBoxSeen& box : boxes) texts.push_back(box.text);
        EXPECT_EQ(texts, expected);
        ASSERT_EQ(Ide().Disconnect(), S_OK);
    }
}

}  // namespace
