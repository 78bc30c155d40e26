#pragma once
// An object to throw into the mixer.
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace GAME::Level {

class ThrowObjectRefs : public pm::framework::Component {
public:
    int id = 0;  // index of its place in the tray's spawnPositions
    std::vector<glm::vec4> colorsToBlend;  // authored, never read
};

}  // namespace GAME::Level
