// Connect, disconnect and connect again, as the IDE does when the user turns
// the add-in off and on: each connection has its own command object, and
// once the last object is gone the DLL may be unloaded.
#include <gtest/gtest.h>

#include <string>

#include "CAddInFixture.h"
#include "idestandin/CWindowDriver.h"

using standin::CStandInIde;
using standin::CUiScript;

namespace {

class Lifecycle : public CAddInFixture {
protected:
    void SetUp() override {
        CAddInFixture::SetUp();
        if (HasFatalFailure()) return;
        m_dir.Write("CommTemp.txt", "[ANOTHER_TEMPL_One]/* one */[~ANOTHER_TEMPL_One]\r\n");
    }

    void Connect(bool firstTime) {
        standin::ConnectOptions options;
        options.firstTime = firstTime;
        options.fileName = FileNameInScratch();
        ASSERT_EQ(Ide().Connect(options), S_OK) << Ide().LastError();
        ASSERT_EQ(Ide().ConnectionResult(), VARIANT_TRUE);
    }

    static HWND FindMenuOwner() {
        standin::WindowQuery query;
        query.className = "#32770";
        query.title = "Dialog";
        query.matchTitle = true;
        query.visibleOnly = false;
        return standin::CWindowDriver().FindWindowNow(query);
    }
};

TEST_F(Lifecycle, ConnectingAgainGivesAFreshCommandObject) {
    Connect(true);
    ASSERT_FALSE(HasFatalFailure());
    // Held here as well, so that both objects are alive at once and can be told apart.
    win::ComPtr<IDispatch> first = Model().AddInDispatch();
    ASSERT_TRUE(first);
    ASSERT_EQ(Ide().Disconnect(), S_OK);

    Connect(false);
    ASSERT_FALSE(HasFatalFailure());
    win::ComPtr<IDispatch> second = Model().AddInDispatch();
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());

    // The new object works.
    OpenParserCpp("x\r\n");
    ASSERT_TRUE(Model().SelectText("x"));
    CUiScript script;
    script.ChooseMenuItem(0);
    RunCommand("FormatCodeWithPreCondition", script);
    EXPECT_EQ(Model().ActiveDocumentText(), "/* one */\r\n");

    first.reset();
    second.reset();
    ASSERT_EQ(Ide().Disconnect(), S_OK);
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_OK);
}

TEST_F(Lifecycle, AfterTheLastReleaseTheDllMayBeUnloaded) {
    Connect(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_FALSE);

    win::ComPtr<IDispatch> held = Model().AddInDispatch();
    ASSERT_EQ(Ide().Disconnect(), S_OK);
    // The IDE still holds the command object somewhere.
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_FALSE);
    held.reset();
    EXPECT_EQ(CStandInIde::DllCanUnloadNow(), S_OK);
    // The command object let go of the application, and so of every IDE object.
    EXPECT_EQ(Model().LiveObjects(), 0);
}

TEST_F(Lifecycle, TheMenuOwnerWindowLivesAndDiesWithTheCommandObject) {
    Connect(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FindMenuOwner(), nullptr) << "made before the first use of the menu";
    OpenParserCpp("x\r\n");
    CUiScript script;
    script.DismissMenu();
    RunCommand("FormatCodeWithPreCondition", script);

    HWND owner = FindMenuOwner();
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(::IsWindowVisible(owner));
    ASSERT_EQ(Ide().Disconnect(), S_OK);
    EXPECT_FALSE(::IsWindow(owner));
}

}  // namespace
