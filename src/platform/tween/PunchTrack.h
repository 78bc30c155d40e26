#pragma once
// A punch: the value swings out along an offset and back, past the start and out again,
// each swing smaller than the last, and comes to rest exactly on the start.
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Random.h"
#include "platform/tween/Ease.h"

namespace pm::platform {

struct PunchShape {
    glm::vec3 amount{0.0f};  // the offset of the first swing
    int vibrato = 10;        // swings per second
    // How far the swings go back past the start, as a share of the outward swing: 0 never
    // crosses the start, 1 swings as far back as out.
    float elasticity = 1.0f;
};

class PunchTrack {
  public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(glm::vec3)>;

    PunchTrack(Getter getter, Setter setter, PunchShape shape, float duration);

    bool usable() const { return getter_ && setter_; }

    void begin(Random&) { start_ = getter_(); }
    // The swings run on linear time: an ease would squeeze them together.
    void apply(float t, Ease);
    void finish() { setter_(start_); }

    // The offset from the start at progress t in [0, 1].
    glm::vec3 offsetAt(float t) const;

  private:
    Getter getter_;
    Setter setter_;
    PunchShape shape_;
    int swings_ = 1;
    glm::vec3 start_{0.0f};
};

}  // namespace pm::platform
