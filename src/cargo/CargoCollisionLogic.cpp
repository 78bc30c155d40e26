/*
 * Keeps each part's tag in step with the truck's load space and tells the hub about arrivals.
 * CargoSpawned hooks the handlers to a truck's two catchers and CargoWillDestroySoon unhooks them,
 * so the hub has to raise the two as a pair for the same truck. The tag is the state that decides
 * whether an entry counts.
 */
#include "cargo/CargoCollisionLogic.h"

#include "level/LevelFeature.h"
#include "level/Tags.h"

namespace GAME::Level {

namespace fw = pm::framework;

void CargoCollisionLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void CargoCollisionLogic::onEnable() {
    _levelFeature->CargoSpawned.add<&CargoCollisionLogic::InitCargoCollision>(this);
    _levelFeature->CargoWillDestroySoon.add<&CargoCollisionLogic::DeInitCargoCollision>(this);
}

void CargoCollisionLogic::onDisable() {
    _levelFeature->CargoSpawned.remove<&CargoCollisionLogic::InitCargoCollision>(this);
    _levelFeature->CargoWillDestroySoon.remove<&CargoCollisionLogic::DeInitCargoCollision>(this);
}

void CargoCollisionLogic::InitCargoCollision(CargoRefs* cargo) {
    cargo->cargoInTrigger->AddOnTriggerEnter<&CargoCollisionLogic::CargoInEntered>(this);
    cargo->cargoInTrigger->AddOnTriggerExit<&CargoCollisionLogic::CargoInExited>(this);
    cargo->cargoFloor->AddOnTriggerEnter<&CargoCollisionLogic::CargoFloorCollided>(this);
}

// Mirrors InitCargoCollision call for call; a handler hooked there and not removed here would go
// on reacting to the leaving truck.
void CargoCollisionLogic::DeInitCargoCollision(CargoRefs* cargo) {
    cargo->cargoInTrigger->RemoveOnTriggerEnter<&CargoCollisionLogic::CargoInEntered>(this);
    cargo->cargoInTrigger->RemoveOnTriggerExit<&CargoCollisionLogic::CargoInExited>(this);
    cargo->cargoFloor->RemoveOnTriggerEnter<&CargoCollisionLogic::CargoFloorCollided>(this);
}

void CargoCollisionLogic::CargoInEntered(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    // Only a free part counts; the tag keeps a part inside from being counted twice.
    if (!object.compareTag(Tags::PastaPart)) return;
    // Retagged before the events go out, so their handlers already see the part as loaded.
    object.setTag(Tags::InCargo);
    PastaPartRefs* part = object.getComponent<PastaPartRefs>();
    LevelFeature& level = *_levelFeature;
    if (!level.PastaPartLanded.absent()) level.PastaPartLanded.raise();
    if (!level.PastaInCargo.absent()) level.PastaInCargo.raise(part);
    if (!level.pastaPartInCargo.absent()) level.pastaPartInCargo.raise(part);
}

void CargoCollisionLogic::CargoInExited(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    // Objects with another tag keep it, so a part tagged InCargoDeactivated does not become free
    // by leaving the zone.
    if (object.compareTag(Tags::InCargo)) object.setTag(Tags::PastaPart);
}

void CargoCollisionLogic::CargoFloorCollided(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    // Both tags are accepted because a part may touch the floor before or after its entry into the
    // load space has retagged it.
    if (!object.compareTag(Tags::PastaPart) && !object.compareTag(Tags::InCargo)) return;
    if (auto* part = object.getComponent<PastaPartRefs>()) part->landed = true;
}

}  // namespace GAME::Level
