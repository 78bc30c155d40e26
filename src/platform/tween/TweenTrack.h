#pragma once
// Every kind of motion a tween can run. Each alternative offers the same four steps:
// usable() (it has what it needs), begin(random) when it starts, apply(t, ease) for
// progress t in [0, 1), and finish() for the exact final value.
#include <variant>

#include "platform/tween/PathTrack.h"
#include "platform/tween/PunchTrack.h"
#include "platform/tween/ShakeTrack.h"
#include "platform/tween/ValueTrack.h"

namespace pm::platform {

using TweenTrack =
    std::variant<ValueTrack<float>, ValueTrack<glm::vec2>, ValueTrack<glm::vec3>,
                 ValueTrack<glm::vec4>, ValueTrack<glm::quat>, PathTrack, PunchTrack, ShakeTrack>;

}  // namespace pm::platform
