#include <string>
#include <vector>

#include "cli/CCliApp.h"
#include "cli/CCliPlatform.h"

#ifdef _WIN32
// Arguments reach us as typed: a template name or answer with "*" or "?" is
// not a file pattern.
extern "C" {
int _dowildcard = 0;
}
#endif

int main(int argc, char** argv) {
    CCliPlatform::UseBinaryStandardStreams();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return CCliApp().Run(args);
}
