/*
 * Builds the text of template sections, finds and loads the DLL under test, and turns control
 * measurements into readable complaints. The helpers keep no state of their own except the module
 * handle, which stays loaded once it has been asked for.
 */
#include "AddinTestSupport.h"

#include <algorithm>

namespace addintest {

std::string Section(const std::string& marker, const std::string& body) {
    return "[" + marker + "]" + body + "[~" + marker + "]\r\n";
}

std::string DllPath() {
    // Wine's drive Z: stands for the Unix root by default, so an absolute build path such as
    // "/b/TAVELIN.dll" becomes "Z:\b\TAVELIN.dll".
    std::string path = std::string("Z:") + TAVELIN_DLL_PATH;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

HMODULE AddInModule() {
    // The static keeps a failed load as well: a null handle is returned again without another try.
    static HMODULE module = ::LoadLibraryA(DllPath().c_str());
    return module;
}

std::vector<std::string> CutOffControls(HWND window, const std::vector<standin::ControlInfo>& controls) {
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(window, &client);
    std::vector<std::string> cut;
    for (const standin::ControlInfo& c : controls) {
        if (!c.visible) continue;
        const std::string name = std::to_string(c.id) + " " + c.className + " \"" + c.text + "\"";
        // Text that fills its room exactly still fits. This check and the next are independent, so
        // one control can add two lines.
        if (!c.text.empty() && (c.textSize.cx > c.textRoom.cx || c.textSize.cy > c.textRoom.cy)) {
            cut.push_back(name + ": the text takes " + std::to_string(c.textSize.cx) + " x " +
                          std::to_string(c.textSize.cy) + " pixels, the control has room for " +
                          std::to_string(c.textRoom.cx) + " x " + std::to_string(c.textRoom.cy));
        }
        // The pixels must be relative to the client area of window, whose left and top are 0.
        // Right and bottom are exclusive, so a control ending exactly at client.right is inside.
        if (c.pixels.left < client.left || c.pixels.top < client.top || c.pixels.right > client.right ||
            c.pixels.bottom > client.bottom) {
            cut.push_back(name + " reaches out of the window");
        }
    }
    return cut;
}

}  // namespace addintest
