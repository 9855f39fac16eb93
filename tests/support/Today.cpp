/*
 * Reads the date once and prints it with zero padding, so 5 March 2024 gives 05/03/2024.
 */
#include "tests/support/Today.h"

#include <cstdio>

#include "clock/CSystemClock.h"

namespace testsupport {

std::string Today() {
    const CalendarDate today = CSystemClock().Today();
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", today.day, today.month, today.year);
    return text;
}

}  // namespace testsupport
