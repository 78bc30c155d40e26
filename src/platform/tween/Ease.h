#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the progress of its value.

namespace pm::platform {

enum class Ease {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    inCubic,
    outCubic,
    inOutCubic,
    inSine,
    outSine,
    inOutSine,
    inBack,   // pulls back below the start before moving
    outBack,  // overshoots the end, then settles on it
    inOutBack,
};

// The ease of every tween that names none: quick off the mark, gentle at the end.
inline constexpr Ease kDefaultEase = Ease::outQuad;

// Every curve gives 0 at t = 0 and 1 at t = 1; the back curves leave [0, 1] in between.
float applyEase(Ease ease, float t);

}  // namespace pm::platform
