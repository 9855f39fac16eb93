#pragma once
// The one error of an expansion: a text that the engine builds would pass
// its size limit, as user macros that expand each other, or a value laid
// again and again into the lines it made, can make it. The expansion ends
// and nothing of it is kept; what() says so in a sentence that a front end
// can show as it is (the command line prints it and ends with status 1, the
// add-in shows it in a message box), and GetLimit() gives the limit in bytes.
//
// The limit is 16 MiB, or 8 times what the expansion was given (the template,
// every value and the answers so far) when that is more, so that a large template is never
// refused for its own size, while no comment comes near it.
#include <cstddef>
#include <stdexcept>

class CExpansionTooLarge : public std::length_error {
public:
    explicit CExpansionTooLarge(std::size_t limit);

    std::size_t GetLimit() const { return m_limit; }

    static std::size_t LimitFor(std::size_t inputSize);
    // Throws when size passes the limit.
    static void Check(std::size_t size, std::size_t limit) {
        if (size > limit) throw CExpansionTooLarge(limit);
    }

private:
    std::size_t m_limit;
};
