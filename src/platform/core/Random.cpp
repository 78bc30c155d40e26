/*
 * Spreads a 32-bit seed over four state words and maps the raw draws to ranges. The range calls
 * take their randomness from nextUInt32, so they share one sequence and the order of calls affects
 * the results.
 */
#include "platform/core/Random.h"

namespace pm::platform {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr std::uint32_t kMax24 = (1u << 24) - 1u;

}  // namespace

void Random::seed(std::int32_t seed) {
    // Going through uint32_t first stops a negative seed from being sign-extended: -1 becomes
    // 0xFFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t first = splitmix64(x);
    const std::uint64_t second = splitmix64(x);
    state_ = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
              static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
    // xoshiro is stuck at zero forever from an all-zero state.
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) {
        state_[0] = 1;
    }
}

std::uint32_t Random::nextUInt32() {
    const std::uint32_t result = rotl(state_[1] * 5u, 7) * 9u;
    // Taken before state_[1] changes below; the order of these updates is part of the sequence.
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int Random::rangeInt(int a, int b) {
    // An empty range uses up no draw, so the sequence does not advance.
    if (b <= a) {
        return a;
    }
    // Widened first because b - a can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift with rejection of the short last stripe (Lemire): no modulo bias.
    std::uint64_t product = std::uint64_t{nextUInt32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span. For span 6 it is 4, so a low word of 0 to 3 is redrawn; a draw of
        // 0x90000000 gives offset 3 and is kept.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextUInt32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(a + offset);
}

float Random::rangeFloat(float a, float b) {
    const std::uint32_t u = nextUInt32() >> 8;
    // The top draw returns b itself, since a + (b - a) may round to something else.
    if (u == kMax24) {
        return b;
    }
    const float t = static_cast<float>(u) / static_cast<float>(kMax24);
    const float value = a + (b - a) * t;
    // Rounding of (b - a) can carry a draw just past b; the range is closed, not wider.
    if (a <= b) {
        return value > b ? b : value;
    }
    return value < b ? b : value;
}

}  // namespace pm::platform
