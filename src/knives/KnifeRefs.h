#pragma once
// The record on the root of each knife template; a spawned knife is handled through its copy.
#include "common/CollisionCatcher.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/core/SceneObject.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Knives {

class KnifeRefs : public pm::framework::Component {
  public:
    // The blade's trigger zone: what enters and leaves it drives cutting.
    pm::framework::Ref<GAME::Common::CollisionCatcher> trigger;
    pm::framework::Ref<pm::framework::MeshRenderer> renderer;
    // A marker at the end of the blade.
    pm::framework::Ref<pm::framework::SceneObject> endOfKnife;
};

}  // namespace GAME::Knives
