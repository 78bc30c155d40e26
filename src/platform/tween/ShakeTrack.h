#pragma once
// A shake: the value jumps between random offsets around the start and comes to rest
// exactly on it. The offsets are drawn when the shake starts, from the engine's own
// generator, so a run with the same seed shakes the same way.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Random.h"
#include "platform/tween/Ease.h"

namespace pm::platform {

struct ShakeShape {
    glm::vec3 strength{1.0f};  // the largest offset along each axis
    int vibrato = 10;          // shakes per second
    // Degrees by which each new direction may turn away from the reverse of the last one:
    // 0 shakes back and forth on one line, 180 anywhere.
    float randomness = 90.0f;
    bool fadeOut = true;  // later shakes grow smaller, down to nothing at the end
};

class ShakeTrack {
  public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(glm::vec3)>;

    ShakeTrack(Getter getter, Setter setter, ShakeShape shape, float duration);

    bool usable() const { return getter_ && setter_; }

    void begin(Random& random);
    // The shakes run on linear time: an ease would bunch them at one end.
    void apply(float t, Ease);
    void finish() { setter_(start_); }

    // The offset from the start at progress t in [0, 1], once begun.
    glm::vec3 offsetAt(float t) const;

  private:
    Getter getter_;
    Setter setter_;
    ShakeShape shape_;
    int shakes_ = 1;
    glm::vec3 start_{0.0f};
    // Offsets at evenly spaced moments; the first and last are zero.
    std::vector<glm::vec3> keys_;
};

}  // namespace pm::platform
