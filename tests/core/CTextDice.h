#pragma once
#include <cstdint>
#include <random>
#include <string>

// The draws of the tests' text generators: their own arithmetic on mt19937,
// so that every platform makes the same texts from a seed.
class CTextDice {
public:
    explicit CTextDice(std::uint32_t seed) : m_random(seed) {}

    int Below(int n) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // Words of a comment, cut to the length.
    std::string Words(int length);

private:
    std::mt19937 m_random;
};
