#pragma once

#include <cstdint>

namespace pm::platform {

// Handles to what a Renderer holds. A default-constructed handle names nothing.
struct MeshId {
    std::uint32_t value = UINT32_MAX;
    bool valid() const { return value != UINT32_MAX; }
    bool operator==(const MeshId&) const = default;
};

struct TextureId {
    std::uint32_t value = UINT32_MAX;
    bool valid() const { return value != UINT32_MAX; }
    bool operator==(const TextureId&) const = default;
};

enum class TextureFilter {
    linear,
    nearest,  // crisp pixels, for the small pictures shown as they are
};

}  // namespace pm::platform
