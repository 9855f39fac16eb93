// The stand-in's automation objects answer the interfaces and members the
// add-in calls, the way Developer Studio's do, and log every call.
#include <windows.h>
#include <oleauto.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "devstudio/DevStudio.h"
#include "idestandin/CDispatchObject.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "win/CDispatchCaller.h"
#include "win/Scoped.h"

using standin::CallKind;
using standin::CallRecord;
using standin::CStandInModel;
using standin::StandInDocument;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Calls by name, as any automation client does, with what these tests read
// back: an object, or a text as the object gave it.
class Caller : public win::CDispatchCaller {
public:
    explicit Caller(IDispatch* target) : CDispatchCaller(target) {}
    using CDispatchCaller::Object;

    win::ComPtr<IDispatch> Object(const wchar_t* name) const {
        win::ComPtr<IDispatch> object;
        if (FAILED(GetDispatch(name, object))) return nullptr;
        return object;
    }
    std::wstring Text(const wchar_t* name) const {
        win::UniqueVariant value;
        if (FAILED(Get(name, value)) || value.vt != VT_BSTR) return L"<failed>";
        return std::wstring(value.bstrVal, ::SysStringLen(value.bstrVal));
    }
    HRESULT PutText(const wchar_t* name, const wchar_t* text) const {
        win::UniqueBstr value(::SysAllocString(text));
        return Put(name, String(value.get()));
    }
};

// Starts each test with one open document, an active project and an application object, and ends
// it with a leak check. Tests act through the automation interfaces and check the outcome in
// m_model, or set up m_model and check what automation answers.
class StandInObjects : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        StandInDocument document;
        document.name = "Parser.cpp";
        document.fullName = "C:\\Work\\Parser.cpp";
        // Two lines with CR LF ends: 6 + 2 and 17 + 2 characters, 27 in all. The caret positions
        // expected further down are counted from this text.
        document.text = "int a;\r\nint Parse(int n);\r\n";
        m_model->OpenDocument(document);
        m_model->SetActiveProject("Translator");
        m_application = m_model->CreateApplication();
    }
    void TearDown() override {
        // The fixture's own reference goes first, so the count must drop to 0. The test body's
        // local pointers are already gone by then, and whatever is still alive was kept by
        // something else. The release also has to come before CoUninitialize.
        m_application.reset();
        EXPECT_EQ(m_model->LiveObjects(), 0) << "an automation object was leaked";
        ::CoUninitialize();
    }

    Caller App() const { return Caller(m_application.get()); }
    // Goes through ActiveDocument and Selection by automation, so it adds two calls to the log.
    // The result is null when there is no active document or when the document offers no
    // selection.
    win::ComPtr<IDispatch> Selection() const {
        win::ComPtr<IDispatch> document = App().Object(L"ActiveDocument");
        return document ? Caller(document.get()).Object(L"Selection") : nullptr;
    }

    std::shared_ptr<CStandInModel> m_model = CStandInModel::Create();
    win::ComPtr<IDispatch> m_application;
};

// Asks for success and a non-null pointer together, so an object that returns S_OK without handing
// out an interface does not count as answering. The reference obtained is held only for the check.
bool Answers(IDispatch* object, REFIID iid) {
    win::ComPtr<IUnknown> answered;
    return SUCCEEDED(object->QueryInterface(iid, answered.put_void())) && answered;
}

}  // namespace

TEST_F(StandInObjects, EachObjectAnswersItsOwnInterfaceAndNoOther) {
    struct Case {
        const char* object;
        win::ComPtr<IDispatch> dispatch;
        const IID* own;
    };
    // Fetched ahead of the table because the selection is reached through the document.
    win::ComPtr<IDispatch> document = App().Object(L"ActiveDocument");
    ASSERT_TRUE(document);
    const Case cases[] = {
        {"application", m_application, &devstudio::IID_IApplication},
        {"documents", App().Object(L"Documents"), &devstudio::IID_IDocuments},
        {"text document", document, &devstudio::IID_ITextDocument},
        {"selection", Caller(document.get()).Object(L"Selection"), &devstudio::IID_ITextSelection},
        {"project", App().Object(L"ActiveProject"), &devstudio::IID_IGenericProject},
    };
    // IID_IDSAddIn belongs to none of the cases, so every object has to refuse it.
    const IID* all[] = {&devstudio::IID_IApplication,    &devstudio::IID_IDocuments,
                        &devstudio::IID_ITextDocument,   &devstudio::IID_ITextSelection,
                        &devstudio::IID_IGenericProject, &devstudio::IID_IDSAddIn};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        ASSERT_TRUE(c.dispatch);
        EXPECT_TRUE(Answers(c.dispatch.get(), IID_IUnknown));
        EXPECT_TRUE(Answers(c.dispatch.get(), IID_IDispatch));
        // Compares addresses, not GUID contents. That works because both tables point at the same
        // devstudio constants.
        for (const IID* iid : all) EXPECT_EQ(Answers(c.dispatch.get(), *iid), iid == c.own);
        // Starts as a non-null value so the check below proves that a refused QueryInterface set
        // the pointer to null, as COM demands.
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.dispatch->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(StandInObjects, OnlyADocumentOfTypeTextIsATextDocument) {
    win::ComPtr<IDispatch> document = App().Object(L"ActiveDocument");
    ASSERT_TRUE(document);
    // The type must match exactly: another case ("text") or a trailing blank ("Text ") is refused.
    // "Text" comes last, so the document does answer as a text document just before it is closed,
    // and the refusal after that is due to the closing.
    const struct {
        const char* type;
        bool text;
    } cases[] = {{"Resource", false}, {"text", false}, {"Text ", false}, {"", false}, {"Text", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type '") + c.type + "'");
        // The same document object answers by the document's type of the moment.
        ASSERT_TRUE(m_model->SetActiveDocumentType(c.type));
        EXPECT_EQ(Answers(document.get(), devstudio::IID_ITextDocument), c.text);
        EXPECT_TRUE(Answers(document.get(), IID_IDispatch));
        EXPECT_EQ(Caller(document.get()).Text(L"Name"), L"Parser.cpp");
        win::UniqueVariant selection;
        // For other types the name Selection still resolves and the refusal comes from Invoke. If
        // the lookup had failed, the result would be DISP_E_UNKNOWNNAME. Name, in contrast, can be
        // read whatever the type.
        EXPECT_EQ(Caller(document.get()).Invoke(L"Selection", DISPATCH_PROPERTYGET, {}, selection.put()),
                  c.text ? S_OK : DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(selection.vt == VT_DISPATCH && selection.pdispVal != nullptr, c.text);
    }
    // A closed document is no text document any more.
    m_model->CloseAllDocuments();
    EXPECT_FALSE(Answers(document.get(), devstudio::IID_ITextDocument));
}

TEST_F(StandInObjects, MembersAreFoundByNameWithoutRegardToCase) {
    DISPID lower = 0, proper = 0, unknown = 0;
    EXPECT_EQ(App().IdOf(L"activedocument", lower), S_OK);
    EXPECT_EQ(App().IdOf(L"ActiveDocument", proper), S_OK);
    EXPECT_EQ(lower, proper);
    EXPECT_EQ(App().IdOf(L"ActiveDocuments", unknown), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(unknown, DISPID_UNKNOWN);

    win::ComPtr<IDispatch> document = App().Object(L"ACTIVEDOCUMENT");
    ASSERT_TRUE(document);
    EXPECT_EQ(Caller(document.get()).Text(L"name"), L"Parser.cpp");
    EXPECT_EQ(Caller(document.get()).Text(L"FullName"), L"C:\\Work\\Parser.cpp");
    EXPECT_EQ(Caller(document.get()).Text(L"Type"), L"Text");
    EXPECT_EQ(Caller(App().Object(L"ActiveProject").get()).Text(L"Name"), L"Translator");
}

TEST_F(StandInObjects, InvokeChecksTheCallAsATypeLibraryWould) {
    win::UniqueVariant result;
    // A property is not a method, nor a read-only property writable.
    EXPECT_EQ(App().Invoke(L"Documents", DISPATCH_METHOD, {}, result.put()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(App().Invoke(L"EnableModeless", DISPATCH_PROPERTYGET, {}, result.put()), DISP_E_MEMBERNOTFOUND);
    // The member and the kind of call are right here and only the argument is missing, so the
    // count is what gets refused.
    EXPECT_EQ(App().Invoke(L"EnableModeless", DISPATCH_METHOD, {}, result.put()), DISP_E_BADPARAMCOUNT);
    win::ComPtr<IDispatch> selection = Selection();
    ASSERT_TRUE(selection);
    win::UniqueBstr text(::SysAllocString(L"x"));
    // A put needs its DISPID_PROPERTYPUT named argument.
    EXPECT_EQ(
        Caller(selection.get()).Invoke(L"Text", DISPATCH_PROPERTYPUT, {Caller::String(text.get())}, nullptr),
        DISP_E_PARAMNOTOPTIONAL);
    // The refused put must not have inserted its "x" either.
    EXPECT_EQ(m_model->ActiveDocumentText(), "int a;\r\nint Parse(int n);\r\n");
}

TEST_F(StandInObjects, ArgumentsAreCoercedAndByReferenceArgumentsFollowed) {
    VARIANT_BOOL on = VARIANT_TRUE;
    VARIANT byRef;
    ::VariantInit(&byRef);
    byRef.vt = VT_BOOL | VT_BYREF;
    byRef.pboolVal = &on;
    // A VT_I4 of 0 has to arrive as false and a by-reference VARIANT_TRUE as true. The model
    // records the converted values in call order, hence the pair (false, true).
    EXPECT_EQ(App().Invoke(L"EnableModeless", DISPATCH_METHOD, {Caller::Long(0)}, nullptr), S_OK);
    EXPECT_EQ(App().Invoke(L"EnableModeless", DISPATCH_METHOD, {byRef}, nullptr), S_OK);
    EXPECT_THAT(m_model->EnableModelessCalls(), ElementsAre(false, true));
}

TEST_F(StandInObjects, SelectionPutReplacesTheSelectedRangeAndLeavesTheCaretAfterTheNewText) {
    // As typing does: nothing stays selected, so a second write goes in at the caret.
    struct Case {
        const char* select;
        const wchar_t* put;
        const char* text;
        size_t caret;
    };
    // The bar marks where the caret must be; it gets there through a second put. In the first case
    // the caret is 8 characters of "int a;" with its line end, plus 6 for the inserted comment
    // line, plus 17 for the declaration, which makes 31.
    const Case cases[] = {
        {"int Parse(int n);", L"// f\r\nint Parse(int n);", "int a;\r\n// f\r\nint Parse(int n);|\r\n", 31},
        {"int a;", L"", "|\r\nint Parse(int n);\r\n", 0},
        {"", L"/* top */\r\n", "/* top */\r\n|int a;\r\nint Parse(int n);\r\n", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        // The previous case has changed the text, so each one starts from the same document.
        m_model->SetActiveDocumentText("int a;\r\nint Parse(int n);\r\n");
        // An empty string means no selection. The third case then relies on the caret being at
        // position 0 after the text was set.
        if (*c.select) {
            ASSERT_TRUE(m_model->SelectText(c.select));
        }
        win::ComPtr<IDispatch> selection = Selection();
        ASSERT_TRUE(selection);
        ASSERT_EQ(Caller(selection.get()).PutText(L"Text", c.put), S_OK);
        const standin::StandInDocument document = m_model->ActiveDocument();
        EXPECT_EQ(document.selectionStart, c.caret);
        EXPECT_EQ(document.selectionEnd, c.caret);
        EXPECT_EQ(m_model->SelectedText(), "");
        // The model and the automation object must agree that nothing is selected.
        EXPECT_EQ(Caller(selection.get()).Text(L"Text"), L"");
        // Writes a visible mark at the caret. Had the first put left its text selected, this one
        // would replace it and the comparison would fail.
        ASSERT_EQ(Caller(selection.get()).PutText(L"Text", L"|"), S_OK);
        EXPECT_EQ(m_model->ActiveDocumentText(), c.text);
    }
}

TEST_F(StandInObjects, AReadOnlyDocumentRefusesTheSelectionPutAndStaysAsItWas) {
    m_model->SetActiveDocumentText("int a;\r\nint Parse(int n);\r\n");
    ASSERT_TRUE(m_model->SelectText("int a;"));
    ASSERT_TRUE(m_model->SetActiveDocumentReadOnly(true));
    win::ComPtr<IDispatch> selection = Selection();
    ASSERT_TRUE(selection);
    // Read-only blocks the put alone; the selected text can still be read.
    EXPECT_EQ(Caller(selection.get()).Text(L"Text"), L"int a;");
    EXPECT_EQ(Caller(selection.get()).PutText(L"Text", L"// f\r\n"), E_ACCESSDENIED);
    EXPECT_EQ(m_model->ActiveDocumentText(), "int a;\r\nint Parse(int n);\r\n");
    EXPECT_EQ(m_model->SelectedText(), "int a;");

    // A document that is closed refuses as well, with nothing to change.
    m_model->CloseAllDocuments();
    // The selection object is still held although its document is gone. The put then answers
    // E_FAIL, distinct from the E_ACCESSDENIED of a read-only document.
    EXPECT_EQ(Caller(selection.get()).PutText(L"Text", L"// f\r\n"), E_FAIL);
}

TEST_F(StandInObjects, SelectLineTakesTheLineWithItsLineEnd) {
    // Lines count from 1. The text ends with a line end, so what follows it is not a third line,
    // and both 3 and 0 are refused.
    ASSERT_TRUE(m_model->SelectLine(2));
    EXPECT_EQ(m_model->SelectedText(), "int Parse(int n);\r\n");
    EXPECT_FALSE(m_model->SelectLine(3));
    EXPECT_FALSE(m_model->SelectLine(0));
}

TEST_F(StandInObjects, WithoutDocumentOrProjectTheActiveObjectsAreNothing) {
    m_model->CloseAllDocuments();
    m_model->SetNoActiveProject();
    win::UniqueVariant count;
    ASSERT_EQ(
        Caller(App().Object(L"Documents").get()).Invoke(L"Count", DISPATCH_PROPERTYGET, {}, count.put()),
        S_OK);
    EXPECT_EQ(count.vt, VT_I4);
    EXPECT_EQ(count.lVal, 0);
    for (const wchar_t* name : {L"ActiveDocument", L"ActiveProject"}) {
        win::UniqueVariant value;
        // Invoke is used directly because Object() returns null for a failure too. "Nothing" is a
        // successful call that yields VT_DISPATCH with a null pointer.
        EXPECT_EQ(App().Invoke(name, DISPATCH_PROPERTYGET, {}, value.put()), S_OK);
        EXPECT_EQ(value.vt, VT_DISPATCH);
        EXPECT_EQ(value.pdispVal, nullptr);
    }
}

TEST_F(StandInObjects, AddCommandAnswersThroughItsByReferenceFlagAndCanRefuseTheThird) {
    // The number counts AddCommand calls from 1 and hits that call alone: the fourth is accepted
    // again.
    m_model->RefuseAddCommand(3);
    std::vector<VARIANT_BOOL> answers;
    for (const wchar_t* name : {L"One\nA\nA\nA", L"Two\nB\nB\nB", L"Three\nC\nC\nC", L"Four\nD\nD\nD"}) {
        win::UniqueBstr command(::SysAllocString(name));
        win::UniqueBstr method(::SysAllocString(L"Method"));
        VARIANT_BOOL accepted = 7;
        // The call returns S_OK for the refused command as well. The refusal shows in the flag
        // only, so a caller has to look at it.
        EXPECT_EQ(App().Invoke(L"AddCommand", DISPATCH_METHOD,
                               {Caller::String(command.get()), Caller::String(method.get()), Caller::Long(2),
                                Caller::Long(42), Caller::BoolRef(&accepted)},
                               nullptr),
                  S_OK);
        answers.push_back(accepted);
    }
    EXPECT_THAT(answers, ElementsAre(VARIANT_TRUE, VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE));
    // The log shows the flag as the stand-in answered it.
    const std::vector<CallRecord> logged = m_model->Log().Calls("AddCommand");
    ASSERT_EQ(logged.size(), 4u);
    // Index 4 is the flag, the fifth argument as declared: the log turns the reversed order of
    // DISPPARAMS back. The ampersand marks an argument passed by reference.
    EXPECT_EQ(logged[2].args[4], "&false");
    EXPECT_EQ(logged[3].ToString(), "Application.AddCommand(\"Four\\nD\\nD\\nD\", \"Method\", 2, 42, &true)");
    // All four attempts are listed, the refused one included, but FindCommand below does not find
    // that one. The command's name is the part of its string before the first line feed.
    ASSERT_EQ(m_model->Commands().size(), 4u);
    EXPECT_EQ(m_model->Commands()[1].name, "Two");
    EXPECT_EQ(m_model->Commands()[1].commandString, "Two\nB\nB\nB");
    EXPECT_EQ(m_model->Commands()[1].glyph, 2);
    EXPECT_EQ(m_model->Commands()[1].cookie, 42);
    standin::RegisteredCommand found;
    EXPECT_FALSE(m_model->FindCommand("Three", found));

    // The flag must come by reference.
    win::UniqueBstr command(::SysAllocString(L"Five"));
    EXPECT_EQ(App().Invoke(L"AddCommand", DISPATCH_METHOD,
                           {Caller::String(command.get()), Caller::String(command.get()), Caller::Long(0),
                            Caller::Long(42), Caller::Bool(true)},
                           nullptr),
              DISP_E_TYPEMISMATCH);
}

TEST_F(StandInObjects, SetAddInInfoKeepsTheCommandDispatchUntilCleared) {
    // A second application object stands for the command dispatch, so it counts as a live object
    // of the model.
    win::ComPtr<IDispatch> commands = m_model->CreateApplication();  // any dispatch will do
    EXPECT_EQ(App().Invoke(L"SetAddInInfo", DISPATCH_METHOD,
                           {Caller::Long(0x10000000), Caller::Object(commands.get()), Caller::Long(128),
                            Caller::Long(129), Caller::Long(42)},
                           nullptr),
              S_OK);
    EXPECT_EQ(m_model->AddInDispatch().get(), commands.get());
    EXPECT_EQ(m_model->GetAddInInfo().mediumBitmap, 128);
    EXPECT_EQ(m_model->GetAddInInfo().largeBitmap, 129);
    EXPECT_EQ(m_model->GetAddInInfo().cookie, 42);
    commands.reset();
    // After the test's own reference is gone, the second object can only be alive through a
    // reference the model took.
    EXPECT_EQ(m_model->LiveObjects(), 2);  // the application and the one the model keeps
    // Needed for the teardown too: with the dispatch still kept, the live count there would be 1,
    // not 0.
    m_model->ClearAddInInfo();
    EXPECT_EQ(m_model->LiveObjects(), 1);
}

TEST_F(StandInObjects, TheCallLogRecordsEveryCallInOrder) {
    m_model->Log().Clear();
    App().Invoke(L"EnableModeless", DISPATCH_METHOD, {Caller::Bool(false)}, nullptr);
    win::ComPtr<IDispatch> selection = Selection();
    ASSERT_TRUE(selection);
    Caller(selection.get()).PutText(L"Text", L"a\r\nb");
    DISPID unknown = 0;
    App().IdOf(L"Quit", unknown);
    EXPECT_THAT(m_model->Log().Lines(),
                ElementsAre("Application.EnableModeless(false)", "Application.ActiveDocument",
                            "TextDocument.Selection", "TextSelection.Text = \"a\\r\\nb\"",
                            "Application.Quit <unknown name>"));
    const std::vector<CallRecord> puts = m_model->Log().Calls("Text");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].kind, CallKind::Put);
    EXPECT_THAT(puts[0].args, ElementsAre("a\r\nb"));
    EXPECT_THAT(puts[0].types, ElementsAre(VT_BSTR));
    m_model->Log().Clear();
    EXPECT_THAT(m_model->Log().Entries(), IsEmpty());
}

TEST_F(StandInObjects, DocumentsOpenReadsAnExistingFileAndGivesNothingOtherwise) {
    char directory[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + "standin-open-test.txt";
    // Binary mode keeps CR LF as written; text mode would turn the LF into another CR LF. The
    // temporary stream is closed at the end of the statement, so the file is complete before Open
    // reads it.
    std::ofstream(path, std::ios::binary) << "#@ $A$ = 1 @#\r\n";
    win::ComPtr<IDispatch> documents = App().Object(L"Documents");
    // An existing file comes first, then a missing one and an empty name. The checks after the
    // loop thus also show that failed opens leave the opened document active.
    for (const std::string& file : {path, std::string(directory) + "no-such-file.txt", std::string()}) {
        SCOPED_TRACE(file);
        win::UniqueBstr wide(::SysAllocStringLen(nullptr, static_cast<UINT>(file.size())));
        // Widens byte by byte into the buffer allocated above. The cast to unsigned char prevents
        // sign extension: 0xE9 becomes 0x00E9, not 0xFFE9.
        for (size_t i = 0; i < file.size(); ++i) wide.get()[i] = static_cast<unsigned char>(file[i]);
        win::UniqueBstr type(::SysAllocString(L"Auto"));
        win::UniqueVariant opened;
        // Open succeeds in all three cases. A file that cannot be opened is reported by a null
        // dispatch, not by an error code.
        ASSERT_EQ(Caller(documents.get())
                      .Invoke(L"Open", DISPATCH_METHOD,
                              {Caller::String(wide.get()), Caller::String(type.get()), Caller::Bool(false)},
                              opened.put()),
                  S_OK);
        EXPECT_EQ(opened.vt, VT_DISPATCH);
        EXPECT_EQ(opened.pdispVal != nullptr, file == path);
    }
    EXPECT_EQ(m_model->ActiveDocument().name, "standin-open-test.txt");
    EXPECT_EQ(m_model->ActiveDocumentText(), "#@ $A$ = 1 @#\r\n");
    // The document from SetUp plus the one file that was opened. The log counts all three
    // attempts.
    EXPECT_EQ(m_model->DocumentCount(), 2u);
    EXPECT_EQ(m_model->Log().Count("Open"), 3u);
    ::DeleteFileA(path.c_str());
}

TEST(StandInIde, KeepsTheAddInKeyValuesUnderTheCurrentUser) {
    ASSERT_TRUE(standin::CStandInIde::WriteAddInValue("FileName", "C:\\Addins\\TAVELIN.dll"));
    std::string value;
    ASSERT_TRUE(standin::CStandInIde::ReadAddInValue("FileName", value));
    EXPECT_EQ(value, "C:\\Addins\\TAVELIN.dll");
    EXPECT_TRUE(standin::CStandInIde::DeleteAddInValue("FileName"));
    EXPECT_FALSE(standin::CStandInIde::ReadAddInValue("FileName", value));
    // Runs last so that the key goes as well, after its value has been written, read back and
    // deleted.
    EXPECT_TRUE(standin::CStandInIde::DeleteAddInKey());
}

TEST(StandInIde, ReportsAnAddInThatIsNotRegistered) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The inner scope destroys ide and its model before CoUninitialize runs. The test expects
        // Connect to fail, so it needs a machine where the add-in is not registered.
        standin::CStandInIde ide(CStandInModel::Create());
        EXPECT_TRUE(FAILED(ide.Connect()));
        EXPECT_FALSE(ide.IsConnected());
        EXPECT_THAT(ide.LastError(), ::testing::HasSubstr("Tavelin.DSAddIn.1"));
        EXPECT_NE(standin::CStandInIde::RegisterServer("C:\\no\\such\\TAVELIN.dll"), 0);
    }
    ::CoUninitialize();
}
