#pragma once
// Function declarations as they stand in real code (Win32 SDK, COM, MFC, DDK,
// Qt and standard library headers, written in their style), each with the
// arguments its comment lists, in order. The core suite parses them, the
// command line and TAVELIN.dll write the comment for each.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "macros/LineLayout.h"

namespace testsupport {

struct RealDeclaration {
    const char* name;  // a test name: letters, digits and underscores
    std::string declaration;
    std::vector<std::string> arguments;
};

inline void PrintTo(const RealDeclaration& d, std::ostream* os) { *os << d.name; }

const std::vector<RealDeclaration>& RealDeclarations();

// A function comment template of one line, 150 characters and a line feed,
// wide enough for every argument of the table to stand with its prompt.
std::string WideFunctionBox();
// What the user answers for the argument at index k.
std::string AnswerForArgument(std::size_t k);
// The comment that the wide box gives for these arguments, each answered with
// AnswerForArgument: a line "A  : answer" each, then a blank line; "None"
// without arguments. The box's border stands where the measure puts it.
std::string WideFunctionComment(const std::vector<std::string>& arguments,
                                layout::Measure measure = layout::Measure::Bytes);

}  // namespace testsupport
