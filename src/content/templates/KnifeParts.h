#pragma once
// What both knives share: a kinematic body moved by the knife logic, and the blade's trigger
// zone with its catcher on the root, on the knives' layer.
#include <glm/glm.hpp>

#include "framework/core/SceneObject.h"
#include "knives/KnifeRefs.h"

namespace GAME::Content::KnifeParts {

// The blade's zone spans the knife plane's depth: a sheet that has come out past its front
// face is inside it.
constexpr float kZoneDepth = 3.0f;
constexpr float kZoneThickness = 1.4f;

void build(pm::framework::SceneObject& root, GAME::Knives::KnifeRefs& refs, float zoneLength);

}  // namespace GAME::Content::KnifeParts
