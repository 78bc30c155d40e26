/*
 * Holds references to the machine's renderers, in two groups, and to the point thrown objects fly
 * through.
 */
#pragma once
// The mixing machine.
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Level {

class WallRefs : public pm::framework::Component {
public:
    std::vector<pm::framework::Ref<pm::framework::MeshRenderer>> mixerRenderersColor1;
    std::vector<pm::framework::Ref<pm::framework::MeshRenderer>> mixerRenderersColor2;
    // Must be set before the first throw, which takes its position as the middle waypoint.
    pm::framework::Ref<pm::framework::SceneObject> throwPosition;  // above the opening
};

}  // namespace GAME::Level
