#pragma once
// Names one tween of a TweenEngine. A handle outlives its tween safely: once the tween has
// ended or its slot runs another tween, the handle simply reports "not playing".
#include <cstdint>

namespace pm::platform {

struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween: a default handle is empty

    bool empty() const { return generation == 0; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace pm::platform
