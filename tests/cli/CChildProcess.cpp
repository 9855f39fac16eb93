/*
 * Builds the child's environment from the test's own, leaving out each variable named in the
 * changes and then adding those that have a value.
 */
#include "CChildProcess.h"

#include <set>

#ifdef _WIN32
#include <windows.h>
#else
extern char** environ;
#endif

std::vector<std::string> CChildProcess::MakeEnvironment(const Environment& changes) {
    std::vector<std::string> entries;
    auto changed = [&](const std::string& entry) {
        // "PATH=/bin" gives "PATH"; an entry without an equals sign is taken whole.
        const std::string name = entry.substr(0, entry.find('='));
        return changes.count(name) != 0;
    };
#ifdef _WIN32
    char* block = ::GetEnvironmentStringsA();
    for (const char* p = block; p && *p; p += std::char_traits<char>::length(p) + 1) {
        // Entries such as "=C:=C:\" belong to the drive letters, not to us.
        if (*p != '=' && !changed(p)) entries.push_back(p);
    }
    if (block) ::FreeEnvironmentStringsA(block);
#else
    for (char** p = environ; *p; ++p) {
        if (!changed(*p)) entries.push_back(*p);
    }
#endif
    for (const auto& change : changes) {
        // A change without a value was already left out above, which removes the variable.
        if (change.second) entries.push_back(change.first + "=" + *change.second);
    }
    return entries;
}
