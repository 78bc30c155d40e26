#include "cargo/CargoCollisionLogic.h"

#include "level/LevelFeature.h"
#include "level/Tags.h"

namespace GAME::Level {

namespace fw = pm::framework;

void CargoCollisionLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void CargoCollisionLogic::onEnable() {
    _levelFeature->CargoSpawned.add(this, &CargoCollisionLogic::InitCargoCollision);
    _levelFeature->CargoWillDestroySoon.add(this, &CargoCollisionLogic::DeInitCargoCollision);
}

void CargoCollisionLogic::onDisable() {
    _levelFeature->CargoSpawned.remove(this, &CargoCollisionLogic::InitCargoCollision);
    _levelFeature->CargoWillDestroySoon.remove(this, &CargoCollisionLogic::DeInitCargoCollision);
}

void CargoCollisionLogic::InitCargoCollision(CargoRefs* cargo) {
    cargo->cargoInTrigger->AddOnTriggerEnter(this, &CargoCollisionLogic::CargoInEntered);
    cargo->cargoInTrigger->AddOnTriggerExit(this, &CargoCollisionLogic::CargoInExited);
    cargo->cargoFloor->AddOnTriggerEnter(this, &CargoCollisionLogic::CargoFloorCollided);
}

void CargoCollisionLogic::DeInitCargoCollision(CargoRefs* cargo) {
    cargo->cargoInTrigger->RemoveOnTriggerEnter(this, &CargoCollisionLogic::CargoInEntered);
    cargo->cargoInTrigger->RemoveOnTriggerExit(this, &CargoCollisionLogic::CargoInExited);
    cargo->cargoFloor->RemoveOnTriggerEnter(this, &CargoCollisionLogic::CargoFloorCollided);
}

void CargoCollisionLogic::CargoInEntered(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    // Only a free part counts; the tag keeps a part inside from being counted twice.
    if (!object.compareTag(Tags::PastaPart)) return;
    object.setTag(Tags::InCargo);
    PastaPartRefs* part = object.getComponent<PastaPartRefs>();
    LevelFeature& level = *_levelFeature;
    if (!level.PastaPartLanded.absent()) level.PastaPartLanded.raise();
    if (!level.PastaInCargo.absent()) level.PastaInCargo.raise(part);
    if (!level.pastaPartInCargo.absent()) level.pastaPartInCargo.raise(part);
}

void CargoCollisionLogic::CargoInExited(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    if (object.compareTag(Tags::InCargo)) object.setTag(Tags::PastaPart);
}

void CargoCollisionLogic::CargoFloorCollided(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    if (!object.compareTag(Tags::PastaPart) && !object.compareTag(Tags::InCargo)) return;
    if (auto* part = object.getComponent<PastaPartRefs>()) part->landed = true;
}

}  // namespace GAME::Level
