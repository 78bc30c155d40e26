#pragma once
// The knife hub: clones the level's knife when the first truck has arrived and announces it,
// carries the one input event of the knife movers, and the speed factor through which
// cutting slows the knife.
#include <memory>
#include <string>

#include "framework/core/Component.h"
#include "framework/core/Event.h"
#include "framework/core/Ref.h"
#include "framework/core/Template.h"
#include "knives/KnifeRefs.h"
#include "knives/KnivesSettings.h"

namespace GAME::Level {
class LevelFeature;
}

namespace GAME::Knives {

class KnivesFeature : public pm::framework::Component {
  public:
    // The type's own event comes first, so the mover holds the knife before the collision
    // logic attaches to its blade.
    pm::framework::Event<KnifeRefs*> CircleKnifeSpawned;
    pm::framework::Event<KnifeRefs*> HorizontalKnifeSpawned;
    pm::framework::Event<KnifeRefs*> VerticalKnifeSpawned;
    pm::framework::Event<KnifeRefs*> DiagonalKnifeSpawned;
    pm::framework::Event<KnifeRefs*> KnifeSpawned;
    // Direction word, delta x and delta y of one drag step on the control image, both deltas
    // divided by the screen width.
    pm::framework::Event<std::string, float, float> Swiped;
    // Scales the knife's motion; cutting sets it (0.8, or 0.2 under slide controls).
    float slicingSpeedMultiplier = 1.0f;

    // --- Set in the scene. ---
    pm::framework::Template<KnifeRefs> circleKnifePrefab;
    // The one template of the horizontal, vertical and diagonal knives.
    pm::framework::Template<KnifeRefs> simpleKnifePrefab;
    std::shared_ptr<const KnivesSettings> knivesSettings;

    // The knife spawned last; absent until the first spawn.
    pm::framework::Ref<KnifeRefs> currentKnife;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Handler of LevelFeature.CargoMovedIn: clones the knife of the level's type and raises
    // the type's event, then KnifeSpawned.
    void SpawnKnife();

  private:
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

}  // namespace GAME::Knives
