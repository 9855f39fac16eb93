#include "AddinTestSupport.h"

#include "tests/support/VisibleBytes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "win/Scoped.h"

namespace addintest {

std::string DllPath() {
    std::string path = std::string("Z:") + TAVELIN_DLL_PATH;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

HMODULE AddInModule() {
    static HMODULE module = ::LoadLibraryA(DllPath().c_str());
    return module;
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%d/%m/%Y", std::localtime(&now));
    return text;
}

std::string Visible(const std::string& bytes) { return testsupport::Visible(bytes); }

std::vector<std::string> CutOffControls(HWND window, const std::vector<standin::ControlInfo>& controls) {
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(window, &client);
    std::vector<std::string> cut;
    for (const standin::ControlInfo& c : controls) {
        if (!c.visible) continue;
        const std::string name = std::to_string(c.id) + " " + c.className + " \"" + c.text + "\"";
        if (!c.text.empty() && (c.textSize.cx > c.textRoom.cx || c.textSize.cy > c.textRoom.cy)) {
            cut.push_back(name + ": the text takes " + std::to_string(c.textSize.cx) + " x " +
                          std::to_string(c.textSize.cy) + " pixels, the control has room for " +
                          std::to_string(c.textRoom.cx) + " x " + std::to_string(c.textRoom.cy));
        }
        if (c.pixels.left < client.left || c.pixels.top < client.top || c.pixels.right > client.right ||
            c.pixels.bottom > client.bottom) {
            cut.push_back(name + " reaches out of the window");
        }
    }
    return cut;
}

CScratchDir::CScratchDir() {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    static int counter = 0;
    for (;;) {
        char name[MAX_PATH + 64];
        std::snprintf(name, sizeof name, "%stavelin-addin-%lu-%d", base, ::GetCurrentProcessId(), ++counter);
        if (::CreateDirectoryA(name, nullptr)) {
            m_path = name;
            break;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make a scratch folder");
    }
    if (!m_path.empty() && m_path.back() == '\\') m_path.pop_back();
}

CScratchDir::~CScratchDir() {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((m_path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") ::DeleteFileA(FilePath(name).c_str());
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(m_path.c_str());
}

void CScratchDir::Write(const std::string& name, const std::string& bytes) const {
    HANDLE created = ::CreateFileA(FilePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + FilePath(name));
    win::UniqueHandle file(created);
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (written != bytes.size()) throw std::runtime_error("short write to " + FilePath(name));
}

}  // namespace addintest
