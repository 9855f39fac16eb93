// macro_list_fill.exe: how long the options sheet's user macro page takes to
// fill its list from a Macro.txt of COUNT macros, under Wine through the IDE
// stand-in. Not a test; run it with scripts/wine-run.sh:
//
//   scripts/wine-run.sh build/mingw32/bench/macro_list_fill.exe [--reloads=N] COUNT...
//
// For each COUNT it writes a Macro.txt of COUNT macros into a scratch folder,
// connects TAVELIN.dll there, opens the sheet ("AnnotronOption") and clicks
// "Reload File" N times (3 unless given). It prints the time from the command's start
// until the page shows the filled list, and each reload click (read the file,
// refill the list), and checks that the list holds COUNT names.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"

namespace {

constexpr DWORD kPatienceMs = 30 * 60 * 1000;
int g_reloads = 3;
constexpr int kListId = 1003;
constexpr int kReloadButtonId = 1009;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now;
}

std::string MacroFile(int count) {
    std::string text = "Generated user macros.\r\n";
    char line[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "#@ $MACRO_%07d$ = value of macro number %d @#\r\n", i, i);
        text += line;
    }
    return text;
}

bool Measure(int count) {
    CTempDirectory dir;
    dir.Write("Macro.txt", MacroFile(count));
    auto model = standin::CStandInModel::Create();
    standin::CStandInIde ide(model);
    standin::ConnectOptions options;
    options.fileName = dir.File("TAVELIN.dll");
    if (FAILED(ide.Connect(options)) || ide.ConnectionResult() != VARIANT_TRUE) {
        std::fprintf(stderr, "cannot connect the add-in: %s\n", ide.LastError().c_str());
        return false;
    }

    LARGE_INTEGER start = {};
    double openSeconds = 0;
    std::vector<double> reloadSeconds;
    int shown = -1;
    standin::CUiScript script(kPatienceMs);
    script.WithDialog("Annotron Options", [&](standin::CWindowDriver& driver, HWND sheet, std::string& why) {
        driver.SetTimeoutMs(kPatienceMs);
        HWND page = driver.WaitForPropertySheetPage(sheet);
        if (!page) return false;
        openSeconds = Seconds(start, Now());
        for (int i = 0; i < g_reloads; ++i) {
            const LARGE_INTEGER before = Now();
            // Sent: returns once the page has handled the click.
            if (!driver.ClickButton(page, kReloadButtonId)) return false;
            reloadSeconds.push_back(Seconds(before, Now()));
        }
        shown = driver.GetListCount(page, kListId);
        if (shown != count) why = "the list shows " + std::to_string(shown) + " names";
        return driver.PostClickButton(sheet, IDOK) && driver.WaitUntilGone(sheet) && shown == count;
    });
    std::vector<std::string> failures = script.RunWhile([&] {
        start = Now();
        ide.RunCommand("AnnotronOption");
    });
    for (const std::string& failure : failures)
        std::fprintf(stderr, "%d macros: %s\n", count, failure.c_str());
    if (!failures.empty()) return false;

    std::printf("%7d macros: sheet open %8.3f s; Reload File", count, openSeconds);
    for (double seconds : reloadSeconds) std::printf(" %8.3f s", seconds);
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const std::string reloads = "--reloads=";
    if (argc > 1 && std::string(argv[1]).compare(0, reloads.size(), reloads) == 0) {
        g_reloads = std::atoi(argv[1] + reloads.size());
        ++first;
    }
    if (argc <= first || g_reloads < 1) {
        std::fprintf(stderr, "usage: macro_list_fill.exe [--reloads=N] COUNT [COUNT...]\n");
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    if (standin::CStandInIde::RegisterServer(addintest::DllPath()) != 0) {
        std::fprintf(stderr, "regsvr32 cannot register %s\n", addintest::DllPath().c_str());
        return 2;
    }
    bool ok = true;
    for (int i = first; i < argc; ++i) ok = Measure(std::atoi(argv[i])) && ok;
    ::CoUninitialize();
    return ok ? 0 : 1;
}
