#pragma once
#include <string>

namespace testsupport {

// Today's local date as "$DATE$" shows it (DD/MM/YYYY), from the clock that
// the add-in and the command line read.
std::string Today();

}  // namespace testsupport
