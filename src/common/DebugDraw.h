#pragma once
// Wire shapes for level-building markers. A debug overlay that wants them implements this
// and hands itself to the markers' drawGizmos; the game itself never draws them.
#include <glm/glm.hpp>

namespace GAME::Common {

class DebugDraw {
  public:
    virtual ~DebugDraw() = default;
    // Axis-aligned, in world units, in the overlay's current marker colour.
    virtual void wireBox(const glm::vec3& center, const glm::vec3& size) = 0;
    virtual void wireSphere(const glm::vec3& center, float radius) = 0;
};

}  // namespace GAME::Common
