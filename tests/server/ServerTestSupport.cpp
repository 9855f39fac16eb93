/*
 * Runs child programs and reads registry entries back for the server tests. RunRegsvr32 builds a
 * command line and hands it to RunProgram, which blocks until the program ends or the time runs
 * out. The registry readers open their own key for reading and turn a failed open into an empty or
 * false result instead of an error. The functions share no state, so they can be called in any
 * order.
 */
#include "ServerTestSupport.h"

#include <algorithm>
#include <cstdio>

#include "win/Scoped.h"

namespace servertest {
namespace {

// Wine maps drive Z: to the Unix root by default, so /build/a.dll becomes Z:\build\a.dll.
std::string WindowsPathOf(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

std::string DllPath() { return WindowsPathOf(TAVELIN_DLL_PATH); }
std::string TypeLibraryPath() { return WindowsPathOf(TAVELIN_TLB_PATH); }

DWORD RunProgram(const std::string& commandLine, DWORD timeoutMs) {
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    // CreateProcessA takes a non-const, zero-terminated command line, hence the copy with its own
    // terminator.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return ~0u;
    win::UniqueHandle processHandle(process.hProcess);
    win::UniqueHandle threadHandle(process.hThread);
    // A timeout and a failed wait both end here; the program is killed so that a hung one does not
    // outlive the call.
    if (::WaitForSingleObject(processHandle.get(), timeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(processHandle.get(), ~0u);
        return ~0u;
    }
    DWORD exitCode = ~0u;
    ::GetExitCodeProcess(processHandle.get(), &exitCode);
    return exitCode;
}

DWORD RunRegsvr32(const std::string& dllPath, bool unregister) {
    // /s suppresses the message boxes that would otherwise wait for a click until the timeout. The
    // quotes keep a path with spaces in one argument.
    return RunProgram(std::string("regsvr32.exe /s ") + (unregister ? "/u " : "") + "\"" + dllPath + "\"");
}

RegistryValue ReadValue(HKEY root, const std::string& key, const char* valueName) {
    RegistryValue value;
    win::UniqueHkey handle;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS) return value;
    // With no buffer, the first query reports just the type and the size in bytes.
    DWORD size = 0;
    if (::RegQueryValueExA(handle.get(), valueName, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return value;
    value.bytes.assign(size, '\0');
    // An empty value needs no second query and still counts as existing, with no bytes.
    if (size > 0 && ::RegQueryValueExA(handle.get(), valueName, nullptr, &value.type,
                                       reinterpret_cast<BYTE*>(&value.bytes[0]), &size) != ERROR_SUCCESS)
        return value;
    value.bytes.resize(size);
    // Set last, so while exists is false, type and bytes mean nothing.
    value.exists = true;
    return value;
}

bool KeyExists(HKEY root, const std::string& key) {
    win::UniqueHkey handle;
    return ::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) == ERROR_SUCCESS;
}

std::vector<std::string> SubkeyNames(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    win::UniqueHkey handle;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS) return names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        // The call overwrites length with the name's length without its terminator, so it is reset
        // to the full buffer on every pass.
        DWORD length = sizeof name;
        if (::RegEnumKeyExA(handle.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    // Sorted so that comparisons do not depend on the registry's enumeration order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ValueNames(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    win::UniqueHkey handle;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS) return names;
    for (DWORD index = 0;; ++index) {
        // Value names may have up to 16383 characters, far more than the 255 of key names; one
        // more holds the terminator.
        char name[16384];
        DWORD length = sizeof name;
        if (::RegEnumValueA(handle.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ULONG ReferenceCount(IUnknown* object) {
    // The temporary reference is gone again in the reported number: a count of 2 goes to 3, and
    // Release returns 2. The object must not be null.
    object->AddRef();
    return object->Release();
}

}  // namespace servertest
