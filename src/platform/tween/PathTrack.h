#pragma once
// Movement along a polyline at constant speed: straight segments between the points, the
// eased progress measured as distance along the whole line.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Random.h"
#include "platform/tween/Ease.h"

namespace pm::platform {

class PathTrack {
  public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(glm::vec3)>;

    // With a getter the value read at the start is put in front of the points (unless it
    // already is the first point), so the move begins where the object stands.
    PathTrack(Getter getter, std::vector<glm::vec3> points, Setter setter);

    bool usable() const { return static_cast<bool>(setter_) && !points_.empty(); }

    void begin(Random&);
    void apply(float t, Ease ease);
    void finish() { setter_(points_.back()); }

    // The point at distance fraction u of the line, u clamped to [0, 1].
    glm::vec3 pointAt(float u) const;

  private:
    Getter getter_;
    Setter setter_;
    std::vector<glm::vec3> points_;
    std::vector<float> lengthTo_;  // distance from the first point to each point
};

}  // namespace pm::platform
