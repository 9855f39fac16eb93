/*
 * Adds each block's size to a live total in new, subtracts it in delete, and raises the peak
 * whenever the total passes it.
 */
#include "AllocationCount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;
}  // namespace

namespace allocation {

std::size_t LiveBytes() { return g_liveBytes; }
void ResetPeak() { g_peakBytes = g_liveBytes; }
std::size_t PeakBytes() { return g_peakBytes; }

}  // namespace allocation

void* operator new(std::size_t size) {
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    // Counts the usable size, which can exceed the request, because delete can ask for the same
    // figure again.
    g_liveBytes += malloc_usable_size(p);
    if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
    return p;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    // Read before the free, while the block is still valid.
    g_liveBytes -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
