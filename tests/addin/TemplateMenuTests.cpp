// The template menu: a real pop-up menu at the mouse cursor, chosen from or
// dismissed with the keyboard, and its guard against a second call.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "CAddInFixture.h"

using standin::CUiScript;
using standin::CWindowDriver;
using standin::MenuItem;

namespace {

// Three extra templates behind a line of plain text that must not become a menu item. The menu
// shows what follows the prefix in the section name, spaces included, and only the second template
// asks a question.
const char kTemplates[] =
    "Extra templates, in file order.\r\n"
    "[ANOTHER_TEMPL_One]/* one */[~ANOTHER_TEMPL_One]\r\n"
    "[ANOTHER_TEMPL_Two Words]#define $ASKTOUSERName$ 1[~ANOTHER_TEMPL_Two Words]\r\n"
    "[ANOTHER_TEMPL_Three]/* three */[~ANOTHER_TEMPL_Three]\r\n";

// The middle line is the one selected, so a replacement that took too much or too little would
// show in its neighbours.
const char kDocument[] = "a\r\nold code\r\nb\r\n";

// Starts each test with the add-in connected to three extra templates and "old code" selected in
// the open document.
class TemplateMenu : public CAddInFixture {
protected:
    void SetUp() override {
        CAddInFixture::SetUp();
        // A fatal assertion returns only from the function it stands in, so the steps after each
        // helper must be stopped here by hand.
        if (HasFatalFailure()) return;
        ConnectWith(kTemplates);
        if (HasFatalFailure()) return;
        OpenParserCpp(kDocument);
        ASSERT_TRUE(Model().SelectText("old code"));
    }

    std::string Document() { return addintest::Visible(Model().ActiveDocumentText()); }
};

TEST_F(TemplateMenu, ListsTheExtraTemplatesAndTheChosenOneReplacesTheSelection) {
    std::vector<MenuItem> items;
    std::string label;
    CUiScript script;
    // Menu positions count from zero, so 1 picks "Two Words", the template with the prompt. The
    // script fills items and label while the command runs, and they are read afterwards.
    script.ChooseMenuItem(1, &items).AnswerPrompt("LIMIT", &label);
    RunCommand("FormatCodeWithPreCondition", script);

    ASSERT_EQ(items.size(), 3u);
    const char* const names[] = {"One", "Two Words", "Three"};
    for (size_t i = 0; i < items.size(); ++i) {
        // Command ids follow file order from 1025: One is 1025, Two Words 1026, Three 1027.
        EXPECT_EQ(items[i].id, 1025u + i);
        EXPECT_EQ(items[i].text, names[i]);
    }
    EXPECT_EQ(label, "Name :");
    // Prompt mode 0: the answer replaces its token with no padding.
    EXPECT_EQ(Document(), addintest::Visible("a\r\n#define LIMIT 1\r\nb\r\n"));
    // Modeless windows are disabled once and enabled once; a missing true would leave the IDE's
    // windows disabled after the command.
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));
}

TEST_F(TemplateMenu, DismissingTheMenuInsertsNothingAndTheMenuWorksAgain) {
    CUiScript dismiss;
    dismiss.DismissMenu();
    RunCommand("FormatCodeWithPreCondition", dismiss);
    EXPECT_EQ(Document(), addintest::Visible(kDocument));
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));

    // The same selection still stands after the dismissal. A guard left set by the first run would
    // make this second one return without a menu.
    CUiScript choose;
    choose.ChooseMenuItem(2);
    RunCommand("FormatCodeWithPreCondition", choose);
    EXPECT_EQ(Document(), addintest::Visible("a\r\n/* three */\r\nb\r\n"));
}

// Like TemplateMenu, but with a template file whose only section is the file comment, so the menu
// has no entries to offer.
class EmptyTemplateMenu : public CAddInFixture {
protected:
    void SetUp() override {
        CAddInFixture::SetUp();
        if (HasFatalFailure()) return;
        // The usual sections, but no extra template.
        ConnectWith("[FILE COMMENT]\r\n/* file */\r\n[~FILE COMMENT]\r\n");
        if (HasFatalFailure()) return;
        OpenParserCpp(kDocument);
        ASSERT_TRUE(Model().SelectText("old code"));
    }
};

TEST_F(EmptyTemplateMenu, NothingCanBeChosenAndNothingIsInserted) {
    // A pop-up menu without items may not show at all (Wine shows none); if
    // one does show, it has nothing to choose.
    bool shown = false;
    std::vector<MenuItem> items;
    // Atomic because the script's step polls it while the command is still running in RunWhile.
    std::atomic<bool> returned{false};
    CUiScript script;
    script.Do("try to choose from the empty menu, if it shows", [&](CWindowDriver& driver, std::string& why) {
        HWND menu = nullptr;
        // Either event ends the wait. Waiting for the menu alone would fail wherever an empty menu
        // never appears.
        if (!driver.WaitFor([&] {
                menu = driver.FindWindowNow(standin::WindowQuery::PopupMenu());
                return menu != nullptr || returned.load();
            })) {
            why = "neither a menu showed nor did the command return";
            return false;
        }
        // No menu means the command has already returned, which is an accepted outcome.
        if (!menu) return true;
        shown = true;
        items = driver.ReadPopupMenu(menu);
        // Down and Return would choose the first item if there were one.
        if (!driver.PressKey(VK_DOWN) || !driver.PressKey(VK_RETURN)) return false;
        // Return may leave an empty menu open. After a second it is dismissed explicitly, since
        // the command cannot return while its menu is up.
        const bool gone = driver.WaitFor([&] { return !::IsWindow(menu) || !::IsWindowVisible(menu); }, 1000);
        return gone || driver.DismissMenu(menu);
    });
    // Starts as a failure, so a command that never ran cannot pass the S_OK check below.
    HRESULT hr = E_FAIL;
    const std::vector<std::string> failures = script.RunWhile([&] {
        hr = Ide().RunCommand("FormatCodeWithPreCondition");
        returned = true;
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(hr, S_OK) << Ide().LastError();

    if (shown) {
        EXPECT_TRUE(items.empty()) << items.size() << " items in the menu";
    }
    // The command went as far as the menu: its hidden owner window is there.
    standin::WindowQuery owner;
    // The query must include invisible windows, because the owner window is never shown.
    owner.className = "#32770";
    owner.title = "Dialog";
    owner.matchTitle = true;
    owner.visibleOnly = false;
    EXPECT_NE(CWindowDriver().FindWindowNow(owner), nullptr);
    EXPECT_EQ(addintest::Visible(Model().ActiveDocumentText()), addintest::Visible(kDocument));
    // Counts reads and writes alike, so the command may not even fetch the selected text when
    // nothing was chosen.
    EXPECT_EQ(Model().Log().Count("Text"), 0u) << "the selection was read or written";
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));
}

// A window of the test's own thread that runs the command again when told,
// as the IDE may while the menu's message loop runs.
class CReentryWindow {
public:
    // Must be built on the thread that will run the command: a window's messages are handled by
    // the thread that created it, here from inside the menu's message loop.
    explicit CReentryWindow(standin::CStandInIde& ide) : m_ide(ide) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &CReentryWindow::Proc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TavelinReentryWindow";
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowA("TavelinReentryWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CReentryWindow() { ::DestroyWindow(m_window); }

    // Posting returns at once, so the script's step can go on to wait for Done while the other
    // thread handles the message.
    bool Post() { return ::PostMessageA(m_window, WM_APP, 0, 0) != FALSE; }
    bool Done() const { return m_done.load(); }
    // Read this and CallsDuring only after Done is true; they are plain members, written before
    // the flag is set.
    HRESULT Result() const { return m_result; }
    size_t CallsDuring() const { return m_callsDuring; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CReentryWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        // Messages sent while the window is being created arrive before the user data is set, so
        // self is still null and they take the default path.
        if (message != WM_APP || !self) return ::DefWindowProcA(window, message, wParam, lParam);
        // The log's growth across the nested call is what that call asked of the IDE; a call
        // turned away by the guard adds nothing.
        const size_t before = self->m_ide.Model().Log().Entries().size();
        self->m_result = self->m_ide.RunCommand("FormatCodeWithPreCondition");
        self->m_callsDuring = self->m_ide.Model().Log().Entries().size() - before;
        // Set last, because it tells the waiting step that both results are complete.
        self->m_done = true;
        return 0;
    }

    standin::CStandInIde& m_ide;
    HWND m_window = nullptr;
    std::atomic<bool> m_done{false};
    HRESULT m_result = E_FAIL;
    size_t m_callsDuring = 0;
};

TEST_F(TemplateMenu, ASecondCallWhileTheMenuIsUpReturnsAtOnce) {
    CReentryWindow reentry(Ide());
    CUiScript script;
    script.Do("run the command again while the menu is up, then dismiss the menu",
              [&](CWindowDriver& driver, std::string& why) {
                  HWND menu = driver.WaitForPopupMenu();
                  if (!menu) return false;
                  // If the second call hangs or cannot be posted, the menu is still dismissed, so
                  // the first command can end and the test can report the failure.
                  if (!reentry.Post() || !driver.WaitFor([&] { return reentry.Done(); })) {
                      why = "the second call did not come back";
                      driver.DismissMenu(menu);
                      return false;
                  }
                  return driver.DismissMenu(menu);
              });
    RunCommand("FormatCodeWithPreCondition", script);

    ASSERT_TRUE(reentry.Done());
    EXPECT_EQ(reentry.Result(), S_OK);
    EXPECT_EQ(reentry.CallsDuring(), 0u) << "the second call reached the IDE";
    // One pair for two calls: the second neither disabled the modeless windows nor enabled them
    // early under the open menu.
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Document(), addintest::Visible(kDocument));
}

}  // namespace
