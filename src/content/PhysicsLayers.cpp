/*
 * Pairs every layer with the sheet layer and the knife layer; the sheet and knife pair is written
 * twice, both times as true.
 */
#include "content/PhysicsLayers.h"

#include "framework/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsLayers.h"

namespace GAME::Content::Layers {

void configure(pm::framework::PhysicsSystem& physics) {
    for (int layer = 0; layer < pm::platform::kLayerCount; ++layer) {
        physics.setLayersCollide(kSheet, layer, layer == kKnife);
        physics.setLayersCollide(kKnife, layer, layer == kSheet);
    }
}

}  // namespace GAME::Content::Layers
