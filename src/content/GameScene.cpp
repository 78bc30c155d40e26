// The play scene. Objects are made in enable order, which is also the order in which their
// components' handlers run when they share an event:
//   Main Camera, cam1, cam2, Lighting, GameSceneManagement,
//   Level: LevelFeature, ThrowObjectLogic, TutorialLogic, PastaSpawnLogic, PastaMoveLogic,
//          FingerInputLogic, SliceLogic, AfterLandLogic, CargoCollisionLogic, CargoMoveLogic,
//          PlayerPictureLogic,
//   Knives: KnivesFeature, KnifeMoveLogic, CircleKnifeControlsLogic, KnivesCollisionLogic,
//   MainScreen (MainScreenFeature, ProgressBarLogic), PicturePanelCanvas (PicturePanelFeature),
//   LevelCompleteScreen,
//   Characters (CharactersFeature and its three Logic components), Swipe (SwipeLogic),
//   Sounds (SoundsLogic), Vibration (VibrationLogic),
//   AdHooks (Timer, InitMaxSDK, InterstitialsLogic, BannerLogic, AppMetricaLogic),
//   Shop (InAppPurchaseManager, ShopViewController),
//   then the scene objects (endCircle, destroyTrigger, pastaParent, confetti, backgroundImage,
//   Music).
// So a cut's torque is drawn by SliceLogic before SoundsLogic draws its chance and pitch, and
// the progress bar counts a part before its sound plays.
#include "content/GameScene.h"

#include "cargo/CargoCollisionLogic.h"
#include "cargo/CargoMoveLogic.h"
#include "content/GameSceneObjects.h"
#include "content/PhysicsLayers.h"
#include "content/SceneBackground.h"
#include "content/Views.h"
#include "content/WorldLayout.h"
#include "content/meshes/ThrowObjectModels.h"
#include "content/modules/Modules.h"
#include "content/screens/LevelCompleteLayout.h"
#include "content/screens/MainScreenLayout.h"
#include "content/screens/PicturePanelLayout.h"
#include "content/templates/Templates.h"
#include "framework/camera/CameraRig.h"
#include "framework/core/Engine.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/render/SceneLighting.h"
#include "knives/CircleKnifeControlsLogic.h"
#include "knives/KnifeMoveLogic.h"
#include "knives/KnivesCollisionLogic.h"
#include "knives/KnivesFeature.h"
#include "knives/SwipeLogic.h"
#include "level/LevelFeature.h"
#include "mixer/ThrowObjectLogic.h"
#include "pasta/AfterLandLogic.h"
#include "pasta/FingerInputLogic.h"
#include "pasta/PastaMoveLogic.h"
#include "pasta/PastaSpawnLogic.h"
#include "pasta/SliceLogic.h"
#include "picture/PlayerPictureLogic.h"
#include "scenes/GameSceneManagementFeature.h"
#include "screens/MainScreenFeature.h"
#include "screens/MainScreenRefs.h"
#include "screens/TutorialLogic.h"

namespace GAME::Content {

namespace lv = GAME::Level;

namespace {

// Parts fall a long way from the top of the grid; stronger than earth's pull, so they drop
// briskly in these large units.
constexpr glm::vec3 kGravity{0.0f, -30.0f, 0.0f};
// The main view takes over at priority 10 once everything is thrown.
constexpr int kMainViewStartPriority = 5;
constexpr int kThrowViewPriority = 20;

GameTemplates makeTemplates() {
    GameTemplates t;
    t.mixer = mixerTemplate();
    t.ground = groundTemplate();
    t.handle = handleTemplate();
    t.trays = trayTemplates();
    for (std::string_view name : kThrowObjectNames)
        t.throwObjects.push_back(throwObjectTemplate(name));
    t.pictureCard = pictureCardTemplate();
    t.pastaSheet = pastaSheetTemplate();
    t.pastaPart = pastaPartTemplate();
    t.trucks = {flatbedTruckTemplate(), tipperTruckTemplate()};
    t.straightKnife = straightKnifeTemplate();
    t.circleKnife = circleKnifeTemplate();
    t.fallParticle = fallParticleTemplate();
    // Beside the progress bar as the main view shows it.
    t.sliderParticle = sliderParticleTemplate(pointOnScreen(mainView(), {0.5f, 0.86f}, 60.0f));
    return t;
}

fw::VirtualCamera& virtualCamera(fw::Engine& engine, const char* name, const View& view,
                                 int priority) {
    fw::SceneObject& object = engine.createObject(name);
    object.transform().setPositionAndRotation(view.position, view.rotation);
    auto& camera = object.addComponent<fw::VirtualCamera>();
    camera.priority = priority;
    camera.fieldOfView = view.fieldOfView;
    return camera;
}

}  // namespace

GameScene::GameScene(const std::filesystem::path& assets)
    : assets_(loadGameAssets(assets)), templates_(makeTemplates()) {}

void GameScene::build(fw::Engine& engine) {
    if (auto* physics = engine.service<fw::PhysicsSystem>()) {
        Layers::configure(*physics);
        physics->setGravity(kGravity);
    }

    fw::SceneObject& mainCamera = engine.createObject("Main Camera");
    mainCamera.addComponent<fw::MainCamera>().fieldOfView = Layout::kFieldOfView;
    fw::VirtualCamera& cam1 = virtualCamera(engine, "cam1", mainView(), kMainViewStartPriority);
    fw::VirtualCamera& cam2 = virtualCamera(engine, "cam2", throwView(), kThrowViewPriority);

    fw::SceneObject& lights = engine.createObject("Lighting");
    auto& lighting = lights.addComponent<fw::SceneLighting>();
    // From above, behind the viewer's left shoulder: the sheets' front ends catch the light.
    lighting.lightDirection = {0.35f, -0.8f, 0.5f};
    lighting.ambient = glm::vec3(0.5f);
    lighting.shadowPlaneY = Layout::kGroundY;
    auto& background = lights.addComponent<SceneBackground>();

    engine.createObject("GameSceneManagement")
        .addComponent<GAME::Scenes::GameSceneManagementFeature>();

    fw::SceneObject& hub = engine.createObject("Level");
    auto& level = hub.addComponent<lv::LevelFeature>();
    hub.addComponent<lv::ThrowObjectLogic>();
    hub.addComponent<GAME::MainScreen::TutorialLogic>();
    hub.addComponent<lv::PastaSpawnLogic>();
    hub.addComponent<lv::PastaMoveLogic>();
    hub.addComponent<lv::FingerInputLogic>();
    hub.addComponent<lv::SliceLogic>();
    hub.addComponent<lv::AfterLandLogic>();
    hub.addComponent<lv::CargoCollisionLogic>();
    hub.addComponent<lv::CargoMoveLogic>();
    hub.addComponent<GAME::Picture::PlayerPictureLogic>();

    fw::SceneObject& knivesObject = engine.createObject("Knives");
    auto& knives = knivesObject.addComponent<GAME::Knives::KnivesFeature>();
    knivesObject.addComponent<GAME::Knives::KnifeMoveLogic>();
    knivesObject.addComponent<GAME::Knives::CircleKnifeControlsLogic>();
    knivesObject.addComponent<GAME::Knives::KnivesCollisionLogic>();
    knives.circleKnifePrefab = templates_.circleKnife;
    knives.simpleKnifePrefab = templates_.straightKnife;
    knives.knivesSettings = assets_.knives;

    fw::SceneObject& mainScreen = buildMainScreen(engine);
    buildPicturePanel(engine, mainScreen.getComponent<GAME::MainScreen::MainScreenRefs>()
                                  ->mainScreenView->sceneObject());
    buildLevelCompleteScreen(engine);
    Modules::buildCharacters(engine);
    engine.createObject("Swipe").addComponent<GAME::Knives::SwipeLogic>();
    Modules::buildGameSounds(engine);
    Modules::buildVibration(engine);
    Modules::buildAdHooks(engine, assets_.ads);
    Modules::buildShop(engine);

    level.endCircle = buildEndCircle(engine);
    level.destroyTrigger = buildDestroyTrigger(engine);
    level.pastaParent = engine.createObject("pastaParent");
    level.confetti = buildConfetti(engine);
    fw::Image& backgroundImage = buildBackgroundImage(engine);
    level.backgroundImage = backgroundImage;
    background.image = backgroundImage;
    level.currentMusic = Modules::buildMusic(engine);

    // Only the triangle layout colours its sheets from it, from yolk yellow to tomato red.
    level.currentGradient = fw::Gradient(
        {{{1.0f, 0.86f, 0.3f}, 0.0f}, {{1.0f, 0.6f, 0.2f}, 0.5f}, {{0.9f, 0.25f, 0.2f}, 1.0f}});
    level.cam1 = cam1;
    level.cam2 = cam2;
    level.levelSettings = assets_.level;
    level.backColors = assets_.themes.backColors;
    level.foundationColors = assets_.themes.foundationColors;
    level.cargoColors = assets_.themes.cargoColors;
    level.pastaTextures = assets_.pictures;
    level.wallPrefab = templates_.mixer;
    level.groundPrefab = templates_.ground;
    level.handlePrefab = templates_.handle;
    level.trayPrefabs = templates_.trays;
    level.throwObjectsPrefabs = templates_.throwObjects;
    level.pictureCardPrefab = templates_.pictureCard;
    level.pastaPrefabs = {templates_.pastaSheet};
    level.pastaPartPrefabs = {templates_.pastaPart};
    level.cargoPrefabs = templates_.trucks;
    level.fallParticlePrefab = templates_.fallParticle;
    level.sliderParticlePrefab = templates_.sliderParticle;
}

}  // namespace GAME::Content
