/*
 * Shows message boxes that return once the user has closed them; ShowUnreadableFile builds its
 * sentence and goes through ShowErrorBox.
 */
#include "win/ErrorBox.h"

#include <windows.h>

namespace win {

void ShowErrorBox(const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), "Tavelin", MB_OK | MB_ICONERROR);
}

void ShowInformationBox(const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), "Tavelin", MB_OK | MB_ICONINFORMATION);
}

void ShowUnreadableFile(const std::string& path) { ShowErrorBox("Cannot read the file " + path + "."); }

}  // namespace win
