// Wall clock and random generator behind replaceable sources.
#include "engine/base/Seams.h"

#include <ctime>
#include <random>

namespace eng {

namespace {
std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> source;
    return source;
}
std::function<int()>& randomSource() {
    static std::function<int()> source;
    return source;
}
std::minstd_rand& generator() {
    static std::minstd_rand gen(1);
    return gen;
}
}  // namespace

int64_t wallClockSeconds() {
    if (clockSource()) return clockSource()();
    return static_cast<int64_t>(std::time(nullptr));
}

void setWallClockSource(std::function<int64_t()> source) { clockSource() = std::move(source); }

void seedRandom(uint32_t seed) { generator().seed(seed == 0 ? 1 : seed); }

int nextRandom() {
    if (randomSource()) return randomSource()();
    // minstd_rand yields 1..2^31-2; shift to start at 0 like rand().
    return static_cast<int>(generator()() - 1);
}

void setRandomSource(std::function<int()> source) { randomSource() = std::move(source); }

}  // namespace eng
