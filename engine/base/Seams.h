// Seams for what tests must control: wall-clock seconds and the process-wide random generator.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

// Seconds since 1970, as time(nullptr) gives them; tests replace the source.
int64_t wallClockSeconds();
void setWallClockSource(std::function<int64_t()> source);  // empty: back to the system clock

// The process-wide generator the game draws from (srand/rand semantics: seed, then values 0..randomMax()).
void seedRandom(uint32_t seed);
int nextRandom();
constexpr int randomMax() { return 0x7fffffff; }
void setRandomSource(std::function<int()> source);  // empty: back to the seeded generator

}  // namespace eng
