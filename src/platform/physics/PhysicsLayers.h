#pragma once
// Every body sits on one of 32 layers. Which layers meet is a symmetric matrix kept by the
// world; ray casts choose layers with a mask of one bit per layer.
#include <cstdint>

namespace pm::platform {

using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
// Default ray casts skip this layer, as "Ignore Raycast" does in common engines.
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) {
    return LayerMask{1} << layer;
}
constexpr bool isValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace pm::platform
