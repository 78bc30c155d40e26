#pragma once
// Turns the knife blade's contacts with pasta sheets into the level's events: a sheet that
// enters the blade stops and PastaSliced, then StartedSlice, are raised; a sheet that leaves it
// may move again. Whether the sheet is cut is the slicing logic's decision.
#include <vector>

#include "framework/core/Component.h"
#include "framework/core/Ref.h"
#include "framework/physics/Collider.h"
#include "knives/KnifeRefs.h"

namespace GAME::Level {
class LevelFeature;
class PastaRefs;
}  // namespace GAME::Level

namespace GAME::Knives {

class KnivesFeature;

class KnivesCollisionLogic : public pm::framework::Component {
  public:
    // The knife whose blade is watched; absent until one is spawned.
    pm::framework::Ref<KnifeRefs> knife;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of KnivesFeature.KnifeSpawned: attaches to the blade's enter and exit events.
    void InitCollisions(KnifeRefs* spawned);
    // A collider entered, or left, the blade of the knife.
    void KnifeCollided(pm::framework::Collider* other, KnifeRefs* cutting);
    void KnifeExitCollider(pm::framework::Collider* other, KnifeRefs* cutting);

  private:
    // The blade's handlers: they pass the collider on with the knife.
    void BladeEntered(pm::framework::Collider* other);
    void BladeLeft(pm::framework::Collider* other);
    // The sheet a collider tagged "Pasta" belongs to: the record on the collider's parent.
    static GAME::Level::PastaRefs* SheetOf(pm::framework::Collider& other);

    KnivesFeature* _knivesFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    // Every knife whose blade holds our handlers, so none is left calling a component that
    // is gone.
    std::vector<pm::framework::Ref<KnifeRefs>> attached_;
};

}  // namespace GAME::Knives
