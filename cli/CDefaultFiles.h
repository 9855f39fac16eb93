#pragma once
#include <string>

// The default CommTemp.txt and Macro.txt of defaults/, built into the
// program byte for byte, so that `tavelin init` has them wherever the program
// is: installed, unpacked from the zip, or in a build tree. The build makes
// CDefaultFiles.cpp from the two files.
class CDefaultFiles {
public:
    static std::string Templates();
    static std::string Macros();
};
