/*
 * Gives other code one truck's parts to work on: two collision catchers, two plain colliders and
 * the renderer. It adds no behaviour, so whoever subscribes to the catchers decides what a contact
 * does.
 */
#pragma once
// One cargo truck.
#include "common/CollisionCatcher.h"
#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/physics/Collider.h"
#include "framework/render/MeshRenderer.h"

namespace GAME::Level {

class CargoRefs : public pm::framework::Component {
public:
    pm::framework::Ref<GAME::Common::CollisionCatcher> cargoFloor;
    pm::framework::Ref<pm::framework::MeshRenderer> renderer;  // materials recoloured per theme
    pm::framework::Ref<pm::framework::Collider> fakeCargoFloor;
    pm::framework::Ref<pm::framework::Collider> cargoCollider;
    pm::framework::Ref<GAME::Common::CollisionCatcher> cargoInTrigger;
};

}  // namespace GAME::Level
