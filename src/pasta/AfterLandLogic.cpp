/*
 * Reacts to parts in the truck in two independent ways. The pastaPartInCargo event drives a
 * counter that lifts the floor, while an endless routine finds parts by tag and freezes them by
 * position. Both ask for the current cargo at the moment they act, so parts noted under one truck
 * are tested against whichever truck is current when the wait ends.
 */
#include "pasta/AfterLandLogic.h"

#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/Rigidbody.h"
#include "level/LevelFeature.h"
#include "level/Tags.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {
constexpr float kNoteEverySeconds = 4.0f;
constexpr float kFreezeAfterSeconds = 2.0f;
constexpr int kPartsPerFloorStep = 15;
constexpr float kFloorStep = 0.3f;
}  // namespace

void AfterLandLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void AfterLandLogic::onEnable() {
    _levelFeature->pastaPartInCargo.add<&AfterLandLogic::DeactivatePhysics>(this);
}

void AfterLandLogic::onDisable() {
    _levelFeature->pastaPartInCargo.remove<&AfterLandLogic::DeactivatePhysics>(this);
}

void AfterLandLogic::onFirstFrame() {
    inCargoNum = 0;
    startRoutine(DeactivatePhysicsCycle());
}

void AfterLandLogic::DeactivatePhysics(PastaPartRefs* /*part*/) {
    ++inCargoNum;
    // Parts 15, 30 and 45 each lift the floor by 0.3. A step that falls due while there is no
    // floor is not made up later.
    if (inCargoNum % kPartsPerFloorStep != 0) return;
    CargoRefs* cargo = _levelFeature->currentCargo.get();
    fw::Collider* floor = cargo ? cargo->fakeCargoFloor.get() : nullptr;
    if (!floor) return;
    fw::Transform& t = floor->transform();
    t.setPosition(t.position() + glm::vec3(0.0f, kFloorStep, 0.0f));
}

fw::Routine AfterLandLogic::DeactivatePhysicsCycle() {
    std::vector<fw::Ref<PastaPartRefs>> currentParts;
    for (;;) {
        co_await fw::waitSeconds(kNoteEverySeconds);
        for (fw::SceneObject* object : engine().findObjectsWithTag(Tags::InCargo)) {
            // Kept as Ref because two seconds pass before use; FreezeNotedParts skips entries that
            // have become null.
            if (auto* part = object->getComponent<PastaPartRefs>()) currentParts.emplace_back(part);
        }
        co_await fw::waitSeconds(kFreezeAfterSeconds);
        FreezeNotedParts(currentParts);
        currentParts.clear();
    }
}

void AfterLandLogic::FreezeNotedParts(const std::vector<fw::Ref<PastaPartRefs>>& currentParts) {
    // After the level's last truck has gone there is no volume to test against: nothing is
    // frozen, and the cycle goes on.
    CargoRefs* cargo = _levelFeature->currentCargo.get();
    fw::Collider* volume = cargo ? cargo->cargoCollider.get() : nullptr;
    if (!volume) return;
    const fw::Bounds bounds = volume->bounds();
    for (const auto& ref : currentParts) {
        PastaPartRefs* part = ref.get();
        // Only the part's own position counts, not the extent of its collider.
        if (!part || !bounds.contains(part->transform().position())) continue;
        part->body->setKinematic(true);
        part->body->setDetectCollisions(false);
        part->coll->setEnabled(false);
        // The new tag keeps the part out of the next InCargo search. SliceLogic::SlicePasta undoes
        // all four changes when it reuses the part.
        part->sceneObject().setTag(Tags::InCargoDeactivated);
    }
}

}  // namespace GAME::Level
