/*
 * Makes a knife's root a moving sensor, with tag, layer, kinematic body and trigger box, and
 * stores the catcher in refs for the knife logic.
 */
#include "content/templates/KnifeParts.h"

#include "common/CollisionCatcher.h"
#include "content/PhysicsLayers.h"
#include "framework/physics/Collider.h"
#include "framework/physics/Rigidbody.h"
#include "level/Tags.h"

namespace GAME::Content::KnifeParts {

namespace fw = pm::framework;

void build(fw::SceneObject& root, GAME::Knives::KnifeRefs& refs, float zoneLength) {
    root.setTag(GAME::Level::Tags::Knife);
    root.setLayer(Layers::kKnife);
    // Kinematic, so the blade's zone is not static and meets the sheets, which are.
    auto& body = root.addComponent<fw::Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    auto& zone = root.addComponent<fw::BoxCollider>();
    zone.setTrigger(true);
    // The length lies along the root's own x, so the zone turns with the blade.
    zone.setSize({zoneLength, kZoneThickness, kZoneDepth});
    refs.trigger = &root.addComponent<GAME::Common::CollisionCatcher>();
}

}  // namespace GAME::Content::KnifeParts
