/*
 * Samples the colour keys and the alpha keys separately at one position and joins the results.
 * Keys must be in rising time order, because the scan stops at the first one at or after t.
 */
#include "framework/render/Gradient.h"

#include <algorithm>

namespace pm::framework {

namespace {

template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Get get) {
    if (keys.empty()) return Value(1.0f);
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

glm::vec4 Gradient::evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 rgb = sample<ColorKey, glm::vec3>(colors_, t, [](const ColorKey& k) { return k.color; });
    const float a = sample<AlphaKey, float>(alphas_, t, [](const AlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

}  // namespace pm::framework
