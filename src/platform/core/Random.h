#pragma once

#include <array>
#include <cstdint>

namespace pm::platform {

// A seedable generator whose every result is fixed by its seed on every platform and
// standard library: xoshiro128** seeded through splitmix64, with our own range mapping
// (std::uniform_*_distribution differs between standard libraries, and a level number
// must always give the same level).
class Random {
  public:
    explicit Random(std::int32_t seed = 0) { this->seed(seed); }

    // Restarts the sequence: the same seed always gives the same draws.
    void seed(std::int32_t seed);

    // Integer in [a, b); a when b <= a. Unbiased for any span up to 2^32 - 1.
    int rangeInt(int a, int b);

    // Float in [a, b] with both ends reachable: a 24-bit draw u maps to u / (2^24 - 1).
    // With a > b the result lies in [b, a], starting from a.
    float rangeFloat(float a, float b);

    // Float in [0, 1], both ends reachable.
    float value01() { return rangeFloat(0.0f, 1.0f); }

    // The raw 32-bit output, for callers that build their own mapping.
    std::uint32_t nextUInt32();

  private:
    std::array<std::uint32_t, 4> state_{};
};

}  // namespace pm::platform
