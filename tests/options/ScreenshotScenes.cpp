// screenshot_scenes.exe: shows the add-in's windows one after the other for
// scripts/screenshots.sh, which takes the pictures. Not a test.
//
//   screenshot_scenes.exe ADDIN_DIR HANDSHAKE_DIR
//
// ADDIN_DIR holds the CommTemp.txt and Macro.txt to show; the add-in is
// connected with its "FileName" there. For each scene the program writes
// HANDSHAKE_DIR\<scene>.ready holding the window's screen rectangle
// ("left top right bottom") once the window is ready, waits for the script to
// create HANDSHAKE_DIR\<scene>.go, and closes the window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"
#include "win/Scoped.h"

using standin::CUiScript;
using standin::CWindowDriver;

namespace {

constexpr DWORD kGoTimeoutMs = 60000;

std::string g_handshake;

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Tells the script the scene is on screen, and waits until it has its picture.
bool Pose(const CWindowDriver& driver, const std::string& scene, const RECT& rect, std::string& why) {
    const std::string ready = g_handshake + "\\" + scene + ".ready";
    const std::string go = g_handshake + "\\" + scene + ".go";
    // Let the window finish painting before the picture.
    ::Sleep(500);
    {
        win::UniqueFile file(::CreateFileA((ready + ".part").c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            why = "cannot write " + ready;
            return false;
        }
        char text[64];
        const int length = std::snprintf(text, sizeof text, "%ld %ld %ld %ld\n", rect.left, rect.top,
                                         rect.right, rect.bottom);
        DWORD written = 0;
        ::WriteFile(file.get(), text, static_cast<DWORD>(length), &written, nullptr);
    }
    // The script sees the file only once it is complete.
    ::MoveFileA((ready + ".part").c_str(), ready.c_str());
    if (!driver.WaitFor([&] { return Exists(go); }, kGoTimeoutMs)) {
        why = "no picture was taken of " + scene;
        return false;
    }
    return true;
}

RECT WindowRect(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool Report(const std::string& scene, HRESULT hr, const std::vector<std::string>& failures) {
    for (const std::string& failure : failures)
        std::fprintf(stderr, "%s: %s\n", scene.c_str(), failure.c_str());
    if (FAILED(hr))
        std::fprintf(stderr, "%s: the command failed with 0x%08lX\n", scene.c_str(),
                     static_cast<unsigned long>(hr));
    return failures.empty() && SUCCEEDED(hr);
}

// The options sheet with the user macros listed and the second one selected.
bool OptionsScene(standin::CStandInIde& ide) {
    CUiScript script(kGoTimeoutMs);
    script.WithDialog("Annotron Options", [](CWindowDriver& driver, HWND sheet, std::string& why) {
        HWND page = driver.WaitForPropertySheetPage(sheet);
        if (!page || !driver.SelectListItem(page, 1003, 1)) return false;
        if (!Pose(driver, "options", WindowRect(sheet), why)) return false;
        return driver.PostClickButton(sheet, IDCANCEL) && driver.WaitUntilGone(sheet);
    });
    HRESULT hr = E_FAIL;
    auto failures = script.RunWhile([&] { hr = ide.RunCommand("AnnotronOption"); });
    return Report("options", hr, failures);
}

// The "Fill Information" dialog of the file header comment, with an answer typed in.
bool PromptScene(standin::CStandInIde& ide) {
    CUiScript script(kGoTimeoutMs);
    script.WithDialog(CUiScript::kPromptTitle, [](CWindowDriver& driver, HWND dialog, std::string& why) {
        if (!driver.SetEditText(dialog, CUiScript::kPromptAnswerId,
                                "Reads tokens and builds the syntax tree."))
            return false;
        if (!Pose(driver, "prompt", WindowRect(dialog), why)) return false;
        return driver.PressOk(dialog) && driver.WaitUntilGone(dialog);
    });
    HRESULT hr = E_FAIL;
    auto failures = script.RunWhile([&] { hr = ide.RunCommand("FileComment"); });
    return Report("prompt", hr, failures);
}

// The template menu, open at the mouse cursor.
bool MenuScene(standin::CStandInIde& ide) {
    ::SetCursorPos(120, 90);
    CUiScript script(kGoTimeoutMs);
    script.Do("pose with the template menu", [](CWindowDriver& driver, std::string& why) {
        HWND menu = driver.WaitForPopupMenu();
        if (!menu) return false;
        if (!Pose(driver, "menu", WindowRect(menu), why)) return false;
        return driver.DismissMenu(menu);
    });
    HRESULT hr = E_FAIL;
    auto failures = script.RunWhile([&] { hr = ide.RunCommand("FormatCodeWithPreCondition"); });
    return Report("menu", hr, failures);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_scenes ADDIN_DIR HANDSHAKE_DIR\n");
        return 2;
    }
    const std::string addInDir = argv[1];
    g_handshake = argv[2];

    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    int status = 1;
    {
        if (standin::CStandInIde::RegisterServer(addintest::DllPath()) != 0) {
            std::fprintf(stderr, "cannot register %s\n", addintest::DllPath().c_str());
            ::CoUninitialize();
            return 1;
        }
        auto model = standin::CStandInModel::Create();
        standin::CStandInIde ide(model);
        standin::ConnectOptions options;
        options.fileName = addInDir + "\\TAVELIN.dll";
        if (FAILED(ide.Connect(options))) {
            std::fprintf(stderr, "cannot connect the add-in: %s\n", ide.LastError().c_str());
        } else {
            model->SetActiveProject("Translator");
            standin::StandInDocument document;
            document.name = "Parser.cpp";
            document.fullName = "C:\\Work\\Translator\\Parser.cpp";
            document.text = "int Parse(const char* pszText, int nLength);\r\n";
            model->OpenDocument(document);
            const bool ok = OptionsScene(ide) && PromptScene(ide) && MenuScene(ide);
            status = ok ? 0 : 1;
        }
    }
    ::CoUninitialize();
    return status;
}
