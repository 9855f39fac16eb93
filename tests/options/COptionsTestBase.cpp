/*
 * Builds the surroundings of one options test and drives the sheet in it. SetUp enters a COM
 * apartment, registers the DLL and creates the model and the IDE on top of it; Connect then
 * attaches the add-in, and WithOptionsSheet runs the command while an action works on the open
 * sheet. TearDown undoes this in reverse order. The page readers serve inside such an action,
 * while the file and call readers let a test check what was left behind.
 */
#include "COptionsTestBase.h"

#include <algorithm>
#include <exception>

#include "idestandin/CUiScript.h"

namespace optionstest {

namespace {

// A search handle has to be closed with FindClose rather than CloseHandle, and a failed search
// yields INVALID_HANDLE_VALUE, which is -1 and not null.
struct FindClose_ {
    void operator()(HANDLE h) const { ::FindClose(h); }
};
using UniqueFind = win::Unique<HANDLE, FindClose_, win::MinusOneIsInvalid>;

// The DLL is registered once per test program: every program has a Wine prefix of its own.
int RegisterOnce() {
    // Initialised on the first call; later calls return the same result, so a failed registration
    // fails the following tests too without another try.
    static const int result = standin::CStandInIde::RegisterServer(addintest::DllPath());
    return result;
}

}  // namespace

const char* ToString(SheetClose how) {
    switch (how) {
        case SheetClose::Ok: return "OK";
        case SheetClose::Cancel: return "Cancel";
        case SheetClose::CloseBox: return "the close box";
    }
    return "?";
}

void COptionsTestBase::SetUp() {
    // As on the IDE's user-interface thread.
    m_comInitialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // A failed assertion leaves SetUp at once, with m_ide and m_model still null; TearDown copes
    // with that.
    ASSERT_TRUE(m_comInitialised);
    ASSERT_EQ(RegisterOnce(), 0) << "regsvr32 could not register " << addintest::DllPath();
    m_model = standin::CStandInModel::Create();
    m_ide = std::make_unique<standin::CStandInIde>(m_model);
}

void COptionsTestBase::TearDown() {
    // The IDE was built on the model, so it goes first, and both go before COM is shut down on
    // this thread.
    m_ide.reset();
    m_model.reset();
    // A successful CoInitializeEx, S_FALSE included, must be balanced by one CoUninitialize; a
    // failed one must not.
    if (m_comInitialised) ::CoUninitialize();
}

void COptionsTestBase::Connect() {
    standin::ConnectOptions options;
    options.fileName = ConnectedDirectory() + "\\TAVELIN.dll";
    // A fatal failure returns from Connect alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_EQ(m_ide->Connect(options), S_OK) << m_ide->LastError();
    ASSERT_EQ(m_ide->ConnectionResult(), VARIANT_TRUE);
}

std::vector<std::string> COptionsTestBase::WithOptionsSheet(const SheetAction& act, SheetClose how) {
    standin::CUiScript script;
    // The dialog step is set up before the command runs, because the modal sheet keeps RunCommand
    // from returning until it is closed.
    script.WithDialog(kSheetTitle, [&](standin::CWindowDriver& driver, HWND sheet, std::string& why) {
        HWND page = driver.WaitForPropertySheetPage(sheet);
        // Without a page the action is skipped, but the sheet is still closed below; left open, it
        // would block the command.
        bool ok = page != nullptr;
        if (ok) {
            try {
                ok = act(driver, sheet, page, why);
            } catch (const std::exception& error) {
                // An exception becomes an ordinary failure text, so the closing step still runs.
                why = error.what();
                ok = false;
            }
        }
        // Posted, as a real click's mouse messages are: the sheet's modal loop
        // looks whether it has ended only after a posted message.
        bool asked = false;
        switch (how) {
            case SheetClose::Ok: asked = driver.PostClickButton(sheet, IDOK); break;
            case SheetClose::Cancel: asked = driver.PostClickButton(sheet, IDCANCEL); break;
            case SheetClose::CloseBox: asked = driver.SystemClose(sheet); break;
        }
        if (!asked || !driver.WaitUntilGone(sheet)) {
            // The close failure is reported only when the action succeeded; otherwise the action's
            // own reason stays in why.
            if (ok)
                why =
                    std::string("the sheet did not close with ") + ToString(how) + ": " + driver.LastError();
            return false;
        }
        return ok;
    });
    return script.RunWhile([&] { m_commandResult = m_ide->RunCommand("AnnotronOption"); });
}

bool COptionsTestBase::TypeIntoPage(const standin::CWindowDriver& driver, HWND sheet, HWND page, int id,
                                    const std::string& text) {
    HWND control = ::GetDlgItem(page, id);
    if (!control || !driver.MakeForeground(sheet)) return false;
    // The page is a control of the sheet's dialog: the sheet moves the focus.
    DWORD_PTR ignored = 0;
    // With TRUE as lParam, wParam is the handle of the control to focus. A zero return means the
    // send failed or timed out; the message's own result goes to ignored.
    if (!::SendMessageTimeoutA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE,
                               SMTO_ABORTIFHUNG, driver.TimeoutMs(), &ignored)) {
        return false;
    }
    return driver.TypeText(text);
}

PageView COptionsTestBase::ReadPage(const standin::CWindowDriver& driver, HWND page) {
    PageView view;
    view.items = driver.GetListItems(page, 1003);
    view.selection = driver.GetListSelection(page, 1003);
    view.value = driver.GetControlText(page, 1004);
    return view;
}

PageLook COptionsTestBase::LookAt(const standin::CWindowDriver& driver, HWND page) {
    PageLook look;
    look.controls = driver.ListControls(page);
    look.view = ReadPage(driver, page);
    return look;
}

std::vector<standin::CallRecord> COptionsTestBase::OpenCalls() const { return m_model->Log().Calls("Open"); }

std::string COptionsTestBase::ReadBytes(const std::string& name) const {
    win::UniqueFile file(::CreateFileA(m_dir.File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The failure text takes the place of the content, so a comparison shows which file could not
    // be opened.
    if (!file) return "<cannot open " + name + ">";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

std::vector<std::string> COptionsTestBase::FileNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    UniqueFind search(::FindFirstFileA(m_dir.File("*").c_str(), &found));
    if (!search) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileA(search.get(), &found));
    // The order of a directory search is not guaranteed; sorted, two listings can be compared with
    // ==.
    std::sort(names.begin(), names.end());
    return names;
}

win::UniqueFile HoldExclusively(const std::string& path) {
    // A share mode of 0 makes other opens fail for as long as the returned object lives, so the
    // caller must keep it in scope.
    return win::UniqueFile(
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace optionstest
