#pragma once
// The play scene's own objects that are not templates: the drop circle, the zone that takes
// stray parts away, the confetti and the background colour's image.
#include "common/CollisionCatcher.h"
#include "framework/core/Engine.h"
#include "framework/ui/Image.h"
#include "level/CircleSpriteRefs.h"

namespace GAME::Content {

// The drop circle lies on the hopper's mouth, but an object dragged at depth 60 in front of
// the camera covers it from the pointer's ray. Its pointer collider is therefore a thin box
// nearer the camera, across the rays through the circle; the ring is its child.
GAME::Level::CircleSpriteRefs& buildEndCircle(pm::framework::Engine& engine);
GAME::Common::CollisionCatcher& buildDestroyTrigger(pm::framework::Engine& engine);
// Inactive until the level is complete; it bursts when it is switched on.
pm::framework::SceneObject& buildConfetti(pm::framework::Engine& engine);
// On an inactive object, so only its colour is used (see SceneBackground).
pm::framework::Image& buildBackgroundImage(pm::framework::Engine& engine);

}  // namespace GAME::Content
