/*
 * Connects the trigger zone of each spawned knife to the sheets' movement and the level's cutting
 * events. KnifeSpawned leads to InitCollisions, which hooks the blade. From then on an entering
 * collider is filtered by tag, resolved to its sheet and stopped before the events go out, and a
 * leaving one releases its sheet. onDisable undoes the hooks through the list of attached knives.
 */
#include "knives/KnivesCollisionLogic.h"

#include "common/CollisionCatcher.h"
#include "framework/core/Engine.h"
#include "knives/KnivesFeature.h"
#include "level/LevelFeature.h"
#include "level/PastaRefs.h"
#include "level/Tags.h"

namespace GAME::Knives {

namespace fw = pm::framework;
using GAME::Level::PastaRefs;
using GAME::Level::Tags;

void KnivesCollisionLogic::onCreate() {
    _knivesFeature = getComponent<KnivesFeature>();
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void KnivesCollisionLogic::onEnable() {
    _knivesFeature->KnifeSpawned.add<&KnivesCollisionLogic::InitCollisions>(this);
}

void KnivesCollisionLogic::onDisable() {
    _knivesFeature->KnifeSpawned.remove<&KnivesCollisionLogic::InitCollisions>(this);
    // An entry can be empty by now, since the list holds references to the knives; there is then
    // nothing to detach.
    for (const auto& attached : attached_) {
        KnifeRefs* k = attached.get();
        if (!k || !k->trigger) continue;
        k->trigger->RemoveOnTriggerEnter<&KnivesCollisionLogic::BladeEntered>(this);
        k->trigger->RemoveOnTriggerExit<&KnivesCollisionLogic::BladeLeft>(this);
    }
    attached_.clear();
}

void KnivesCollisionLogic::InitCollisions(KnifeRefs* spawned) {
    knife = spawned;
    spawned->trigger->AddOnTriggerEnter<&KnivesCollisionLogic::BladeEntered>(this);
    spawned->trigger->AddOnTriggerExit<&KnivesCollisionLogic::BladeLeft>(this);
    attached_.emplace_back(spawned);
}

void KnivesCollisionLogic::BladeEntered(fw::Collider* other) {
    KnifeCollided(other, knife.get());
}

void KnivesCollisionLogic::BladeLeft(fw::Collider* other) {
    KnifeExitCollider(other, knife.get());
}

PastaRefs* KnivesCollisionLogic::SheetOf(fw::Collider& other) {
    fw::SceneObject* parent = other.sceneObject().parent();
    return parent ? parent->getComponent<PastaRefs>() : nullptr;
}

void KnivesCollisionLogic::KnifeCollided(fw::Collider* other, KnifeRefs*) {
    if (!other->sceneObject().compareTag(Tags::Pasta)) return;
    PastaRefs* sheet = SheetOf(*other);
    if (!sheet) return;
    // Stopped first, so the slicing logic and the knife's slow-down see a sheet at rest.
    // Both events are raised whether or not the sheet can be cut now.
    sheet->moveAble = false;
    // KnifeMoveLogic sets the speed factor to 1 on PastaSliced and to 0.8, or 0.2 under slide
    // controls, on StartedSlice. Raised in this order the slow-down stays; the other way round the
    // factor would end at 1.
    if (!_levelFeature->PastaSliced.absent()) _levelFeature->PastaSliced.raise(sheet);
    if (!_levelFeature->StartedSlice.absent()) _levelFeature->StartedSlice.raise();
}

void KnivesCollisionLogic::KnifeExitCollider(fw::Collider* other, KnifeRefs*) {
    if (!other->sceneObject().compareTag(Tags::Pasta)) return;
    if (PastaRefs* sheet = SheetOf(*other)) sheet->moveAble = true;
}

}  // namespace GAME::Knives
