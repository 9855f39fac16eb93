#pragma once
// The benchmark counts every allocation of its process (AllocationCount.cpp
// replaces the global operator new and delete), so that a case can report
// the peak memory that one run holds at once.
#include <cstddef>

namespace allocation {

std::size_t LiveBytes();
// Starts a new peak from what is live now.
void ResetPeak();
std::size_t PeakBytes();

}  // namespace allocation
