#pragma once

#include <cstdint>

namespace pm::platform {

// A small seeded generator (PCG32) owned by one particle emitter, so effects never draw
// from, and never shift, the game's own random sequence.
class ParticleRandom {
  public:
    explicit ParticleRandom(std::uint64_t seed) {
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // Uniform in [low, high].
    float range(float low, float high) {
        return low + (high - low) * (float(next() >> 8) / float((1u << 24) - 1));
    }

  private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};

}  // namespace pm::platform
