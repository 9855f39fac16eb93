// Host access on the stand-in's automation objects: what it reads and writes,
// which members it calls in which order, and that it keeps no object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "addin/CHostAccess.h"
#include "idestandin/CStandInModel.h"

using standin::CallKind;
using standin::CStandInModel;
using standin::StandInDocument;

namespace {

// Runs a CHostAccess against a model of the IDE's automation objects and checks both its results
// and the call log the model keeps. SetUp gives the host the model's application object and then
// counts the live objects, which later counts are compared with. A test opens a document straight
// on the model, calls the host, and compares the returned texts, the document's text and the log
// lines in order. Opening, selecting and other changes made on the model itself are not expected
// in that log, so its lines show what the host asked for. Tests that loop over cases clear the log
// for each one.
class HostAccess : public ::testing::Test {
protected:
    void SetUp() override {
        m_application = m_model->CreateApplication();
        m_host.SetApplication(m_application.get());
        // Counted after the application object exists and the host has been given it, so both are
        // part of the base number. A later count above it means that an object fetched during a
        // call is still held.
        m_baseObjects = m_model->LiveObjects();
    }

    // Name and path are fixed because the tests compare against them; only text and type vary. The
    // default type is the one the host takes for a text document, and another value such as
    // "Resource" gives an active document that it has to refuse.
    void OpenDocument(const std::string& text, const std::string& type = "Text") {
        StandInDocument document;
        document.name = "Parser.cpp";
        document.fullName = "C:\\Work\\Parser.cpp";
        document.type = type;
        document.text = text;
        m_model->OpenDocument(document);
    }

    std::vector<std::string> Calls() const { return m_model->Log().Lines(); }

    // Members are destroyed in reverse order, so the host and the application object go before the
    // fixture drops its own reference to the model.
    std::shared_ptr<CStandInModel> m_model = CStandInModel::Create();
    win::ComPtr<IDispatch> m_application;
    CHostAccess m_host;
    long m_baseObjects = 0;
};

TEST_F(HostAccess, WithNoDocumentOpenOnlyTheCountIsRead) {
    EXPECT_FALSE(m_host.IsTextDocumentActive());
    // The count is read first, and at zero the check ends there: the log must hold no request for
    // ActiveDocument.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Application.Documents", "Documents.Count"}));
}

TEST_F(HostAccess, ADocumentIsATextDocumentOnlyForTheTypeTextExactly) {
    // The near misses differ from "Text" only in case or by one trailing blank, so a comparison
    // that ignores case or trims would fail here.
    const struct {
        const char* type;
        bool text;
    } cases[] = {{"Text", true},  {"text", false}, {"Text ", false},
                 {"TEXT", false}, {"", false},     {"Resource", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type '") + c.type + "'");
        m_model->CloseAllDocuments();
        OpenDocument("int x;\r\n", c.type);
        // The model and its log are shared by all cases. Without the clearing, the second case
        // would find the four lines of the first in front of its own.
        m_model->Log().Clear();
        EXPECT_EQ(m_host.IsTextDocumentActive(), c.text);
        // The same four calls are expected whether the answer is true or false, as the type has to
        // be read before it can be judged.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Application.Documents", "Documents.Count",
                                                     "Application.ActiveDocument", "TextDocument.Type"}));
    }
}

TEST_F(HostAccess, ReadsTheActiveDocumentItsSelectionAndTheProject) {
    OpenDocument("  int Parse(const char* p);\r\n\r\nint y;\r\n");
    // The 31 characters are the 27 of the declaration with its two leading blanks, plus two CR LF
    // pairs, so the selection ends just before "int y;".
    ASSERT_TRUE(m_model->SetSelection(0, 31));
    m_model->SetActiveProject("Translator");

    EXPECT_EQ(m_host.GetDocumentName(), "Parser.cpp");
    EXPECT_EQ(m_host.GetDocumentFullName(), "C:\\Work\\Parser.cpp");
    // Leading blanks and line breaks stay as they are.
    const std::string selection = m_host.GetSelectionText();
    EXPECT_EQ(selection, "  int Parse(const char* p);\r\n\r\n") << addintest::Visible(selection);
    EXPECT_EQ(m_host.GetActiveProjectName(), "Translator");
    // ActiveDocument appears once for each of the three document reads: the host fetches it anew
    // every time and keeps none from the call before, so a document switched in between is
    // noticed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Application.ActiveDocument", "TextDocument.Name", "Application.ActiveDocument",
                           "TextDocument.FullName", "Application.ActiveDocument", "TextDocument.Selection",
                           "TextSelection.Text", "Application.ActiveProject", "Project.Name"}));
}

TEST_F(HostAccess, WithNoDocumentAndNoProjectEveryTextIsEmpty) {
    m_model->SetNoActiveProject();
    EXPECT_EQ(m_host.GetDocumentName(), "");
    EXPECT_EQ(m_host.GetDocumentFullName(), "");
    EXPECT_EQ(m_host.GetSelectionText(), "");
    EXPECT_EQ(m_host.GetActiveProjectName(), "");
    EXPECT_FALSE(m_host.PutSelectionText("/* comment */", SelectionPlacement::InFront));
    EXPECT_EQ(m_model->DocumentCount(), 0u);
    // Neither the read nor the attempted write got as far as a selection, so no access to a Text
    // member was logged.
    EXPECT_EQ(m_model->Log().Count("Text"), 0u);
}

TEST_F(HostAccess, ANonTextActiveDocumentGivesEmptyTextsAndTakesNoWrite) {
    // A resource is open and active, but it is no text document.
    OpenDocument("IDD_ABOUT DIALOGEX\r\n", "Resource");
    // Selects "IDD_ABOUT", so the empty selection text below comes from the kind of document and
    // not from a selection with nothing in it.
    ASSERT_TRUE(m_model->SetSelection(0, 9));
    EXPECT_EQ(m_host.GetDocumentName(), "");
    EXPECT_EQ(m_host.GetDocumentFullName(), "");
    EXPECT_EQ(m_host.GetSelectionText(), "");
    EXPECT_FALSE(m_host.PutSelectionText("/* comment */", SelectionPlacement::InFront));
    EXPECT_FALSE(m_host.PutSelectionText("/* comment */", SelectionPlacement::InPlace));
    EXPECT_EQ(m_model->ActiveDocumentText(), "IDD_ABOUT DIALOGEX\r\n");
    // Each operation asks for the active document and stops there.
    EXPECT_EQ(Calls(), std::vector<std::string>(5, "Application.ActiveDocument"));
    // The active document was fetched and then turned down; it has to be released on this early
    // way out too.
    EXPECT_EQ(m_model->LiveObjects(), m_baseObjects);
}

TEST_F(HostAccess, PutSelectionTextPutsInFrontOfOrReplacesTheSelection) {
    // Each case starts from "xB\r\ny" with "B" selected. InFront writes the new text and the old
    // selection in one put, so "A" gives "AB" and the document "xAB\r\ny". InPlace writes "A"
    // alone, which gives "xA\r\ny".
    const struct {
        const char* text;
        SelectionPlacement placement;
        const char* written;  // what the selection's Text is set to
        const char* expected;
    } cases[] = {
        {"A", SelectionPlacement::InFront, "AB", "xAB\r\ny"},
        {"A", SelectionPlacement::InPlace, "A", "xA\r\ny"},
        // The old selection is read and written back unchanged.
        {"", SelectionPlacement::InFront, "B", "xB\r\ny"},
        {"A\r\n", SelectionPlacement::InFront, "A\r\nB", "xA\r\nB\r\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text '") + addintest::Visible(c.text) + "', replace " +
                     std::to_string(static_cast<int>(c.placement)));
        m_model->CloseAllDocuments();
        OpenDocument("xB\r\ny");
        ASSERT_TRUE(m_model->SelectText("B"));
        m_model->Log().Clear();
        EXPECT_TRUE(m_host.PutSelectionText(c.text, c.placement));
        const std::string text = m_model->ActiveDocumentText();
        EXPECT_EQ(text, c.expected) << addintest::Visible(text);
        std::vector<std::string> calls = {"Application.ActiveDocument", "TextDocument.Selection"};
        // Only InFront reads the selection, because it has to write the old text back behind the
        // new one. A read logged for InPlace would fail the comparison.
        if (c.placement == SelectionPlacement::InFront) calls.push_back("TextSelection.Text");
        calls.push_back("TextSelection.Text = " + standin::CCallLog::Quote(c.written));
        EXPECT_EQ(Calls(), calls);
    }
}

TEST_F(HostAccess, ARefusedPutIsReportedAndChangesNothing) {
    for (SelectionPlacement placement : {SelectionPlacement::InFront, SelectionPlacement::InPlace}) {
        SCOPED_TRACE("replace " + std::to_string(static_cast<int>(placement)));
        m_model->CloseAllDocuments();
        OpenDocument("xB\r\ny");
        ASSERT_TRUE(m_model->SelectText("B"));
        ASSERT_TRUE(m_model->SetActiveDocumentReadOnly(true));
        m_model->Log().Clear();
        EXPECT_FALSE(m_host.PutSelectionText("A", placement));
        // The put was tried: the IDE is the one that refuses.
        EXPECT_EQ(m_model->Log().Calls("Text").back().kind, CallKind::Put);
        EXPECT_EQ(m_model->ActiveDocumentText(), "xB\r\ny");
        EXPECT_EQ(m_model->SelectedText(), "B");
        // A failed put must release the document and the selection just as a successful one does.
        EXPECT_EQ(m_model->LiveObjects(), m_baseObjects);
    }
}

TEST_F(HostAccess, TextsCrossInTheAnsiCodePage) {
    // Bytes above 127 come back as they went, as they would not through UTF-8.
    const std::string name = "R\xE9sum\xE9.cpp";
    // A hex escape takes in every hex digit that follows it; the blank after A9 ends it, so the
    // year stays text.
    OpenDocument("\xA9 2002\r\n");
    // The helper opens documents under a fixed name, so the name with the high bytes is set
    // afterwards.
    ASSERT_TRUE(m_model->SetActiveDocumentNames(name, "C:\\" + name));
    // Six characters: the sign, the blank and the four digits. The line break stays outside, which
    // is why it is still there after the replacement below.
    ASSERT_TRUE(m_model->SetSelection(0, 6));
    EXPECT_EQ(m_host.GetDocumentName(), name);
    EXPECT_EQ(m_host.GetSelectionText(), "\xA9 2002");
    m_host.PutSelectionText("\xB5", SelectionPlacement::InPlace);
    EXPECT_EQ(m_model->ActiveDocumentText(), "\xB5\r\n");
}

TEST_F(HostAccess, OpenDocumentAsksForTheFileWithTypeAutoNotReadOnly) {
    CTempDirectory dir;
    // The file has to exist on disk for the first half of the test; the second half asks for one
    // that was never written.
    dir.Write("Macro.txt", "#@ $A$ = 1 @#\r\n");
    m_host.OpenDocument(dir.File("Macro.txt"));
    const std::vector<standin::CallRecord> opens = m_model->Log().Calls("Open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].object, "Documents");
    EXPECT_EQ(opens[0].args, (std::vector<std::string>{dir.File("Macro.txt"), "Auto", "false"}));
    // The log keeps arguments as text, where a Boolean false and the string "false" look the same,
    // so the variant types are checked separately.
    EXPECT_EQ(opens[0].types, (std::vector<VARTYPE>{VT_BSTR, VT_BSTR, VT_BOOL}));
    EXPECT_EQ(m_model->DocumentCount(), 1u);
    // A file the IDE cannot open gives no document, and nothing else happens.
    m_host.OpenDocument(dir.File("Missing.txt"));
    EXPECT_EQ(m_model->DocumentCount(), 1u);
}

TEST_F(HostAccess, EveryObjectFetchedIsReleasedBeforeTheCallReturns) {
    OpenDocument("int x;\r\n");
    m_model->SetActiveProject("Translator");
    CTempDirectory dir;
    dir.Write("CommTemp.txt", "[FILE COMMENT]\r\n[~FILE COMMENT]\r\n");

    // The results are ignored from here on. Seven different calls run before the one count at the
    // end, so an object kept by just one of them is enough to fail the test.
    m_host.IsTextDocumentActive();
    m_host.GetDocumentName();
    m_host.GetDocumentFullName();
    m_host.GetSelectionText();
    m_host.GetActiveProjectName();
    m_host.PutSelectionText("A", SelectionPlacement::InFront);
    m_host.OpenDocument(dir.File("CommTemp.txt"));
    EXPECT_EQ(m_model->LiveObjects(), m_baseObjects);
}

}  // namespace
