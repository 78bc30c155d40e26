#pragma once
// Brightness of a colour and the same hue at another brightness. The mixer, the sheets and
// the trucks derive their shades from one theme colour with these. Nothing is clamped: a
// shade may leave [0, 1], and the renderer takes it as it is.
#include <limits>

#include <glm/glm.hpp>

namespace GAME::Common {

// Mean of red, green and blue; alpha plays no part.
inline float brightness(const glm::vec4& c) { return (c.r + c.g + c.b) / 3.0f; }

// The colour scaled so that its brightness becomes v, alpha kept. A black colour has no hue
// to scale, so it turns into the grey of that brightness.
inline glm::vec4 withBrightness(const glm::vec4& c, float v) {
    if (c.r + c.g + c.b <= std::numeric_limits<float>::denorm_min()) return {v, v, v, c.a};
    const float k = v / brightness(c);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace GAME::Common
