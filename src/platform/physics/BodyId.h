#pragma once
// Handle to a body of a PhysicsWorld. A handle outlives its body safely: once the body is
// destroyed the world reports it as invalid, even if its slot is reused by a new body.
#include <cstdint>

namespace pm::platform {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a body, so a default handle is empty

    bool empty() const { return generation == 0; }
    explicit operator bool() const { return !empty(); }
    bool operator==(const BodyId&) const = default;

    // One non-zero word per body, for callers that keep handles as plain integers.
    std::uint64_t toBits() const { return (std::uint64_t{generation} << 32) | index; }
    static BodyId fromBits(std::uint64_t bits) {
        return {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
    }
};

}  // namespace pm::platform
