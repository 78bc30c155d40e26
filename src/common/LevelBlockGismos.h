#pragma once
// Marks the extent of a level block with a wire box while levels are being built.
#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace GAME::Common {

class DebugDraw;

class LevelBlockGismos : public pm::framework::Component {
  public:
    glm::vec3 blockSize{1.0f};
    glm::vec3 centerOffset{0.0f};  // from the object's position to the box's centre

    // The box ignores the object's rotation and scale.
    void drawGizmos(DebugDraw& draw) const;
};

}  // namespace GAME::Common
