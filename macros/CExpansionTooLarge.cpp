/*
 * Sets the size limit and words the error: 1 MiB of input would give 8 MiB, so the 16 MiB floor
 * holds, while 3 MiB gives 24 MiB.
 */
#include "macros/CExpansionTooLarge.h"

#include <limits>
#include <string>

namespace {

constexpr std::size_t kMinimumLimit = std::size_t{16} << 20;
constexpr std::size_t kInputFactor = 8;

std::string Message(std::size_t limit) {
    return "the expansion would be larger than " + std::to_string(limit >> 20) +
           " MiB (user macros or answers that expand each other, or values that wrap without end?); nothing "
           "was written";
}

}  // namespace

CExpansionTooLarge::CExpansionTooLarge(std::size_t limit)
    : std::length_error(Message(limit)), m_limit(limit) {}

std::size_t CExpansionTooLarge::LimitFor(std::size_t inputSize) {
    // Tested by division because the product itself could wrap round to a small limit; such input
    // gets the largest size_t instead.
    if (inputSize > std::numeric_limits<std::size_t>::max() / kInputFactor)
        return std::numeric_limits<std::size_t>::max();
    return inputSize * kInputFactor > kMinimumLimit ? inputSize * kInputFactor : kMinimumLimit;
}
