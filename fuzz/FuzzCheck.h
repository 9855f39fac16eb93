#pragma once
// A property that must hold for every input: when it does not, the fuzzer
// stops on the abort and keeps the input that broke it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fixtures/VisibleBytes.h"

#define FUZZ_CHECK(condition, message)                                                       \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  (%s)\n", __FILE__, __LINE__, \
                         std::string(message).c_str(), #condition);                          \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)

// How often sub stands in the text, overlapping occurrences counted.
inline std::size_t FuzzCount(const std::string& text, const std::string& sub) {
    std::size_t count = 0;
    for (std::size_t at = text.find(sub); at != std::string::npos; at = text.find(sub, at + 1)) ++count;
    return count;
}

// The bytes of a text for a failure message, control bytes escaped.
inline std::string FuzzShow(const std::string& text) { return "\"" + fixtures::Visible(text) + "\""; }
