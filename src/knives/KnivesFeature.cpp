/*
 * Spawns the level's knife and hands it to the logics that drive it. CargoMovedIn leads to
 * SpawnKnife, which picks template, placement and type event from the level's knife type, records
 * the clone in currentKnife and then raises two events. The movers and the collision logic take
 * over in their handlers.
 */
#include "knives/KnivesFeature.h"

#include "framework/core/Engine.h"
#include "framework/core/Transform.h"
#include "level/LevelFeature.h"

namespace GAME::Knives {

namespace fw = pm::framework;
using KnifeType = GAME::Level::LevelFeature::knifeType;

void KnivesFeature::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
}

void KnivesFeature::onEnable() {
    _levelFeature->CargoMovedIn.add<&KnivesFeature::SpawnKnife>(this);
}

void KnivesFeature::onDisable() {
    _levelFeature->CargoMovedIn.remove<&KnivesFeature::SpawnKnife>(this);
}

void KnivesFeature::SpawnKnife() {
    const KnifeType type = _levelFeature->currentKnifeType;
    const KnivesSettings& s = *knivesSettings;
    // The straight knives share one template and differ only in where they stand.
    const auto placed = [&](const glm::vec3& position, const glm::vec3& euler) {
        return simpleKnifePrefab.clone(
            engine(), {.position = position, .rotation = fw::Transform::fromEuler(euler)});
    };

    KnifeRefs* knife = nullptr;
    const fw::Event<KnifeRefs*>* typeEvent = nullptr;
    switch (type) {
        case KnifeType::circle:
            knife = circleKnifePrefab.clone(engine());
            typeEvent = &CircleKnifeSpawned;
            break;
        case KnifeType::horizontal:
            // The spawn position is also the start end of the track KnifeMoveLogic builds from the
            // same settings, so changing it shifts that bound too.
            knife = placed(s.horizontalKnifePosition, s.horizontalKnifeRotation);
            typeEvent = &HorizontalKnifeSpawned;
            break;
        case KnifeType::vertical:
            knife = placed(s.verticalKnifePosition, s.verticalKnifeRotation);
            typeEvent = &VerticalKnifeSpawned;
            break;
        case KnifeType::diagonale:
            knife = placed(s.diagonalKnifePosition, s.diagonalKnifeRotation);
            typeEvent = &DiagonalKnifeSpawned;
            break;
    }
    // Also covers a type that matches no case: typeEvent is then null as well and must not be
    // dereferenced below.
    if (!knife) return;
    currentKnife = knife;

    if (!typeEvent->absent()) typeEvent->raise(knife);
    if (!KnifeSpawned.absent()) KnifeSpawned.raise(currentKnife.get());
}

}  // namespace GAME::Knives
