#include "level/LevelFeature.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/ColorFunctions.h"
#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "framework/tween/Tweens.h"
#include "knives/KnivesFeature.h"
#include "level/NextLevelNumber.h"
#include "level/RestOffset.h"
#include "level/Tags.h"
#include "mixer/ThrowHints.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "scenes/GameSceneManagementFeature.h"
#include "screens/MainScreenFeature.h"

namespace GAME::Level {

namespace {

using GAME::Global::PrefsKeys;

// A missing entry takes its default, and the default joins the level's writes, so the store
// always shows what the level was built from. A value that cannot be read as an int counts
// as missing (the store has warned about it).
int readOrCreate(const pm::platform::PreferenceStore& store, std::string_view key, int fallback,
                 std::vector<pm::platform::PreferenceChange>& writes) {
    if (const auto stored = store.findInt(key)) return *stored;
    writes.push_back({std::string(key), fallback});
    return fallback;
}

// How far the tray and its object travel into view (and later out of it).
constexpr float kTraySlideDistance = 150.0f;
constexpr float kTraySlideSeconds = 2.0f;

}  // namespace

void LevelFeature::onCreate() {
    _gameSceneManagementFeature = engine().find<GAME::Scenes::GameSceneManagementFeature>();
    _knivesFeature = engine().find<GAME::Knives::KnivesFeature>();
    _mainScreenFeature = engine().find<GAME::MainScreen::MainScreenFeature>();
}

void LevelFeature::onEnable() {
    InitLevel.add<&LevelFeature::InitializeLevel>(this);
    LevelEnd.add<&LevelFeature::DeInitGroundCollision>(this);
    if (destroyTrigger) destroyTrigger->AddOnTriggerEnter<&LevelFeature::DestroyPastaPart>(this);
    LevelStarted.add<&LevelFeature::StartLevelTimer>(this);
}

void LevelFeature::onDisable() {
    InitLevel.remove<&LevelFeature::InitializeLevel>(this);
    LevelEnd.remove<&LevelFeature::DeInitGroundCollision>(this);
    if (destroyTrigger) destroyTrigger->RemoveOnTriggerEnter<&LevelFeature::DestroyPastaPart>(this);
    LevelStarted.remove<&LevelFeature::StartLevelTimer>(this);
}

void LevelFeature::everyFrame() {
    // Real seconds: the level's time scale of 2 must not make the level look twice as long.
    if (startTimer) timeSinceLevelStarted += engine().time().unscaledDeltaTime;
}

void LevelFeature::StartLevelTimer() { startTimer = true; }

void LevelFeature::InitializeLevel() {
    changingCar = false;
    cargoNum = 1;
    engineStarted = false;
    levelEnded = false;
    allowTutorial = false;
    if (endCircle) endCircle->mouseOverCircle = false;

    fw::tweens(engine()).setCapacity(1000, 1000);

    // Every entry the level writes goes to the store in one transaction: each commit waits for
    // the disk, and a first run would otherwise wait once for every default.
    auto& store = *engine().service<pm::platform::PreferenceStore>();
    std::vector<pm::platform::PreferenceChange> writes;
    lastColorIndex = readOrCreate(store, PrefsKeys::LastColorIndex, -1, writes);
    sounds = readOrCreate(store, PrefsKeys::Sounds, 1, writes);
    vibrations = readOrCreate(store, PrefsKeys::Vibration, 1, writes);
    currentLevel = readOrCreate(store, PrefsKeys::CurrentLevel, 1, writes);
    if (currentLevel < 1) {
        // Levels count from 1; a smaller number plays the first level.
        pm::platform::log().warning("Preference 'CurrentLevel' holds level " +
                                    std::to_string(currentLevel) + ", below 1; playing level 1");
        currentLevel = 1;
        writes.push_back({std::string(PrefsKeys::CurrentLevel), currentLevel});
    }
    levelCount = readOrCreate(store, PrefsKeys::LevelCount, 0, writes);

    // The level number is the seed: a level number always builds the same level.
    auto& random = engine().random();
    random.seed(currentLevel);
    engine().time().timeScale = 2.0f;
    pastaParticle = false;

    // Consecutive levels never share a theme. With a single theme there is nothing else to
    // pick, so the first draw stands rather than looping for ever.
    const int themeCount = static_cast<int>(backColors.size());
    colorIndex = random.rangeInt(0, themeCount);
    if (themeCount >= 2) {
        while (colorIndex == lastColorIndex) colorIndex = random.rangeInt(0, themeCount);
    }
    lastColorIndex = colorIndex;
    writes.push_back({std::string(PrefsKeys::LastColorIndex), lastColorIndex});
    store.writeTogether(writes);

    currentPastaNum = pastaNumType::fifteen;
    triangleLevel = false;

    currentWall = wallPrefab.clone(engine());

    // The draw is kept even though the grid kinds below overrule it: it moves the generator
    // on, and every later draw of the level depends on that.
    pastaIndex = random.rangeInt(0, static_cast<int>(pastaPrefabs.size()));
    if (currentPastaNum == pastaNumType::five || currentPastaNum == pastaNumType::fifteen ||
        currentPastaNum == pastaNumType::ten) {
        pastaIndex = 0;
    }

    const glm::vec4 foundation = foundationColors.at(static_cast<std::size_t>(colorIndex));
    for (auto& renderer : currentWall->mixerRenderersColor1) renderer->material().color = foundation;
    if (!currentWall->mixerRenderersColor2.empty()) {
        const glm::vec4 c = currentWall->mixerRenderersColor1.front()->material().color;
        const glm::vec4 darker = GAME::Common::withBrightness(c, GAME::Common::brightness(c) - 0.15f);
        for (auto& renderer : currentWall->mixerRenderersColor2) renderer->material().color = darker;
    }

    const int lowestKnife =
        (currentPastaNum == pastaNumType::three || currentPastaNum == pastaNumType::five) ? 1 : 0;
    currentKnifeType = static_cast<knifeType>(random.rangeInt(lowestKnife, 4));

    currentControls = controlType::slide;
    circleSlide = false;
    _knivesFeature->slicingSpeedMultiplier = 0.2f;

    currentGround = groundPrefab.clone(engine());
    currentGround->trigger->AddOnTriggerEnter<&LevelFeature::PastaOnGround>(this);

    currentHandle = &handlePrefab.clone(engine());

    backgroundImage->color = backColors.at(static_cast<std::size_t>(colorIndex));

    pastasInCargoNum = 0.0f;
    startTimer = false;
    pastasInCargoTargetNum = static_cast<float>(levelSettings->progressPastaPartsNum);

    // Its first step only waits for the end of the frame, so it draws nothing before the
    // pool is made and the level is announced.
    startRoutine(SpawnTrayAndObjectsToThrow());
    SpawnPastaParts();

    if (!LevelInitialized.absent()) LevelInitialized.raise();
}

void LevelFeature::SpawnPastaParts() {
    allPastaParts = {};
    const auto& part = pastaPartPrefabs.at(static_cast<std::size_t>(pastaIndex));
    for (int i = 0; i < kPastaPartPoolSize; ++i) {
        // Cloned inactive rather than deactivated after: a part's components then wake once,
        // when a cut first takes it, instead of being enabled and disabled again here.
        PastaPartRefs* clone = part.clone(engine(), {.active = false});
        fw::SceneObject& object = clone->sceneObject();
        object.setParent(pastaParent.get(), true);
        allPastaParts.emplace_back(clone);
    }
}

fw::Routine LevelFeature::SpawnTrayAndObjectsToThrow() {
    co_await fw::waitEndOfFrame();
    co_await fw::waitSeconds(0.6f);

    allThrown = false;

    currentTray = trayPrefabs.at(2).clone(engine());
    TrayRefs& tray = *currentTray;
    tray.trayRenderer->material().color = cargoColors.at(static_cast<std::size_t>(colorIndex));

    const glm::vec3 from = tray.spawnPositions.at(0)->transform().position();
    const glm::vec3 to = tray.spawnPositions.at(1)->transform().position();
    trayMoveVector = glm::normalize(to - from);

    fw::Transform& trayTransform = tray.sceneObject().transform();
    trayTransform.setPosition(trayTransform.position() - trayMoveVector * kTraySlideDistance);

    objectsToThrow = {};

    const int index = engine().random().rangeInt(0, static_cast<int>(throwObjectsPrefabs.size()));
    // A picture of the player's own comes on a card, so what goes into the machine is what
    // comes out; the object is drawn all the same, and every later draw stays as it was.
    const bool ownPicture = playerPastaTexture && pictureCardPrefab;
    ThrowObjectRefs* object =
        (ownPicture ? pictureCardPrefab : throwObjectsPrefabs.at(static_cast<std::size_t>(index)))
            .clone(engine());
    object->id = 0;
    fw::Transform& objectTransform = object->sceneObject().transform();
    objectTransform.setPosition(RestPlace(tray, *object));

    // The picture belongs to the object: both come from the same draw.
    currentPastaTexture =
        ownPicture ? playerPastaTexture : pastaTextures.at(static_cast<std::size_t>(index));

    auto& tweens = fw::tweens(engine());
    tweens.move(objectTransform, objectTransform.position() + trayMoveVector * kTraySlideDistance, kTraySlideSeconds);
    objectsToThrow.emplace_back(object);

    ShowThrowHints(_mainScreenFeature);

    fw::Ref<LevelFeature> self(this);
    tweens.move(trayTransform, trayTransform.position() + trayMoveVector * kTraySlideDistance, kTraySlideSeconds)
        .onComplete([self] {
            if (LevelFeature* level = self.get(); level && !level->TrayMoved.absent()) level->TrayMoved.raise();
        });
}

void LevelFeature::PastaOnGround(fw::Collider* other) {
    fw::SceneObject& part = other->sceneObject();
    if (!part.compareTag(Tags::PastaPart)) return;

    const int r = engine().random().rangeInt(0, 11);
    if (r != 0) {
        fw::Ref<fw::SceneObject> shrinking(part);
        fw::tweens(engine()).scale(part.transform(), glm::vec3(0.0f), 0.3f).onComplete([shrinking] {
            if (fw::SceneObject* o = shrinking.get()) o->setActive(false);
        });
    } else {
        fw::SceneObject& effect = fallParticlePrefab.clone(
            engine(), {.position = part.transform().position(), .rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
        engine().destroy(effect, 4.0f);
        part.setActive(false);
    }
    if (!PastaPartOnGround.absent()) PastaPartOnGround.raise();
}

void LevelFeature::DestroyPastaPart(fw::Collider* other) {
    fw::SceneObject& object = other->sceneObject();
    if (object.getComponent<PastaPartRefs>()) object.setActive(false);
}

void LevelFeature::DeInitGroundCollision(bool /*won*/) {
    if (currentGround && currentGround->trigger)
        currentGround->trigger->RemoveOnTriggerEnter<&LevelFeature::PastaOnGround>(this);
}

void LevelFeature::NextLevel() {
    currentLevel = nextLevelNumber(currentLevel);
    engine().service<pm::platform::PreferenceStore>()->setInt(PrefsKeys::CurrentLevel, currentLevel);
    _gameSceneManagementFeature->RestartScene();
}

}  // namespace GAME::Level
