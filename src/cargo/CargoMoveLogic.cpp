/*
 * Runs the trucks in a cycle of timed tweens. CargoMoveIn clones a random template, announces it,
 * paints it and slides it along x to its stop; CargoFull then starts a delayed routine that
 * freezes the load, tweens it out together with the truck and, on arrival, destroys the truck and
 * calls CargoMoveIn again while the count allows. The hub's currentCargo links the two halves. Its
 * cargoNum must already have risen when CargoMoveOut runs, since comparing it with targetCargoNum
 * decides both the level's end and the next truck.
 */
#include "cargo/CargoMoveLogic.h"

#include <cstddef>
#include <vector>

#include "common/ColorFunctions.h"
#include "framework/core/Engine.h"
#include "framework/physics/Rigidbody.h"
#include "level/LevelFeature.h"
#include "level/Tags.h"
#include "platform/core/Log.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {
// Shared by the truck and its load, so that everything driving out arrives at the same moment.
constexpr float kDriveSeconds = 2.0f;
}  // namespace

void CargoMoveLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void CargoMoveLogic::onEnable() {
    _levelFeature->AllPastaSpawned.add<&CargoMoveLogic::CargoMoveIn>(this);
    _levelFeature->CargoFull.add<&CargoMoveLogic::CargoMoveOut>(this);
}

void CargoMoveLogic::onDisable() {
    _levelFeature->AllPastaSpawned.remove<&CargoMoveLogic::CargoMoveIn>(this);
    _levelFeature->CargoFull.remove<&CargoMoveLogic::CargoMoveOut>(this);
}

void CargoMoveLogic::CargoMoveIn() {
    LevelFeature& level = *_levelFeature;
    if (level.cargoPrefabs.empty()) {
        pm::platform::log().error("The level has no truck templates: no truck comes.");
        return;
    }
    const LevelSettings& settings = *level.levelSettings;
    // The upper bound is exclusive: three templates give index 0, 1 or 2.
    const int index = engine().random().rangeInt(0, static_cast<int>(level.cargoPrefabs.size()));
    CargoRefs* cargo = level.cargoPrefabs[static_cast<std::size_t>(index)].clone(
        engine(), {.position = settings.cargoStartPosition, .rotation = glm::quat(1, 0, 0, 0)});
    // Stored before CargoSpawned is raised, so handlers can already reach the truck through the
    // hub.
    level.currentCargo = cargo;
    if (!level.CargoSpawned.absent()) level.CargoSpawned.raise(cargo);
    // Painted after the announcement, so a colorIndex changed by a CargoSpawned handler still
    // applies to this truck.
    ChangeCargoColor(cargo);

    fw::tweens(engine())
        .moveX(cargo->transform(), settings.cargoPosition.x, kDriveSeconds)
        .onComplete([this] {
            LevelFeature& hub = *_levelFeature;
            // Only the level's first truck brings the knife.
            if (hub.cargoNum == 1 && !hub.CargoMovedIn.absent()) hub.CargoMovedIn.raise();
            // These flags are cleared on arrival, not at the start of the drive, so they keep
            // their values for the two seconds the truck is rolling in.
            hub.engineStartSoundPlayed = false;
            hub.engineStarted = false;
            hub.changingCar = false;
        });
}

// colorIndex must already be a valid index into cargoColors. The trim gets the same colour with
// its brightness lowered by 0.3, so a body at 0.8 has trim at 0.5; models with fewer materials
// skip the entries they lack.
void CargoMoveLogic::ChangeCargoColor(CargoRefs* currentCargo) {
    const glm::vec4 c =
        _levelFeature->cargoColors[static_cast<std::size_t>(_levelFeature->colorIndex)];
    std::vector<fw::Material>& materials = currentCargo->renderer->materials;
    // The truck models paint their body with entry 1 and its darker trim with entry 3.
    if (materials.size() > 1) materials[1].color = c;
    if (materials.size() > 3)
        materials[3].color = GAME::Common::withBrightness(c, GAME::Common::brightness(c) - 0.3f);
}

// With a target of 3, a fill that brings cargoNum to 2 or 3 just starts the drive-out, while one
// that brings it to 4 also raises LevelComplete, without waiting for the last truck to leave.
void CargoMoveLogic::CargoMoveOut() {
    startRoutine(CargoMoveOutWithDelay());
    // The progress bar has already counted the truck that just filled.
    if (_levelFeature->cargoNum > _levelFeature->levelSettings->targetCargoNum &&
        !_levelFeature->LevelComplete.absent()) {
        _levelFeature->LevelComplete.raise();
    }
}

fw::Routine CargoMoveLogic::CargoMoveOutWithDelay() {
    co_await fw::waitSeconds(_levelFeature->levelSettings->cargoMoveOutDelay);
    LevelFeature& level = *_levelFeature;
    const float endX = level.levelSettings->cargoEndPosition.x;
    fw::Tweens& tweens = fw::tweens(engine());

    // Collected before CargoWillDestroySoon is raised, so a handler that retags parts cannot drop
    // them from the drive. Refs are held because a handler may also destroy a part, which the loop
    // below then skips.
    std::vector<fw::Ref<PastaPartRefs>> load;
    for (fw::SceneObject* object : engine().findObjectsWithTag(Tags::InCargo)) {
        PastaPartRefs* part = object->getComponent<PastaPartRefs>();
        if (!part) continue;
        load.emplace_back(part);
        // Kinematic and without collisions, the part is moved by its tween alone and is not pushed
        // about by physics on the way.
        part->body->setKinematic(true);
        part->body->setDetectCollisions(false);
    }

    CargoRefs* cargo = level.currentCargo.get();
    // With no truck left, the routine ends here: nothing drives out, CargoMovedOut is not raised
    // and no new truck is called.
    if (!cargo) co_return;
    if (!level.CargoWillDestroySoon.absent()) level.CargoWillDestroySoon.raise(cargo);

    for (const auto& ref : load) {
        PastaPartRefs* part = ref.get();
        if (!part) continue;
        fw::Ref<fw::SceneObject> object(part->sceneObject());
        tweens.moveX(part->transform(), endX, kDriveSeconds).onComplete([object] {
            if (auto* o = object.get()) o->setActive(false);
        });
    }
    // Frozen parts ride out too, from wherever an earlier tween had taken them, and stay.
    for (fw::SceneObject* object : engine().findObjectsWithTag(Tags::InCargoDeactivated)) {
        tweens.kill(object->transform(), false);
        tweens.moveX(object->transform(), endX, kDriveSeconds);
    }

    fw::Ref<CargoRefs> truck(cargo);
    tweens.moveX(cargo->transform(), endX, kDriveSeconds).onComplete([this, truck] {
        if (auto* t = truck.get()) engine().destroy(t->sceneObject());
        LevelFeature& hub = *_levelFeature;
        if (!hub.CargoMovedOut.absent()) hub.CargoMovedOut.raise();
        // The opposite of the test in CargoMoveOut: with a target of 3, counts up to 3 bring
        // another truck and 4 ends the cycle.
        if (hub.levelSettings->targetCargoNum >= hub.cargoNum) CargoMoveIn();
    });
}

void CargoMoveLogic::ShakeCargo() {
    // One punch at a time. A call that is turned away here or for lack of a truck draws no random
    // numbers, so it leaves the later random sequence unchanged.
    if (currentShake.isPlaying()) return;
    CargoRefs* cargo = _levelFeature->currentCargo.get();
    if (!cargo) return;
    pm::platform::Random& random = engine().random();
    const float x = random.rangeFloat(-1.5f, 1.5f);
    const float duration = random.rangeFloat(0.4f, 1.2f);
    const int vibrato = random.rangeInt(5, 11);
    currentShake = fw::tweens(engine()).punchRotation(cargo->transform(), {x, 0.0f, 0.0f}, duration,
                                                      vibrato, 1.0f);
}

}  // namespace GAME::Level
