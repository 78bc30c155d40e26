// The authored game played headless through the pointer: start-up reaches the play scene
// and builds the level once; the main view shows every picture as it is drawn; the object
// is thrown by dragging it onto the drop circle; and cut parts fall into the truck.
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentPlayScene.h"
#include "common/FPSDisplay.h"
#include "common/SpriteTapCatcher.h"
#include "content/meshes/ThrowObjectModels.h"
#include "framework/physics/Collider.h"
#include "framework/render/MeshRenderer.h"
#include "framework/scene/DontDestroy.h"
#include "framework/ui/UiRect.h"
#include "knives/KnivesFeature.h"
#include "platform/render/Camera.h"
#include "screens/LevelCompleteViewFeature.h"
#include "screens/MainScreenFeature.h"

namespace pm::testing {
namespace {

using GAME::Content::kThrowObjectNames;
using GAME::Level::LevelFeature;

class ContentScenesTest : public ContentPlayScene {};

TEST_F(ContentScenesTest, StartUpReachesThePlaySceneAndBuildsTheLevelOnce) {
    start();
    ASSERT_EQ(engine.activeSceneName(), "Game");
    LevelFeature& hub = level();
    RaiseCount init, ready;
    hub.InitLevel.add<&RaiseCount::on>(&init);
    hub.LevelInitialized.add<&RaiseCount::on>(&ready);
    frames(60);

    EXPECT_EQ(init.count, 1);
    EXPECT_EQ(ready.count, 1);
    EXPECT_EQ(hub.currentLevel, 1);
    ASSERT_EQ(hub.allPastaParts.size(), static_cast<std::size_t>(LevelFeature::kPastaPartPoolSize));
    EXPECT_EQ(hub.allPastaParts.size(), 675u);
    for (const auto& part : hub.allPastaParts) {
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->sceneObject().activeSelf());
        EXPECT_EQ(part->sceneObject().parent(), hub.pastaParent.get());
    }

    // Object i comes with picture i: each picture is that object's drawing, 15 x 15.
    ASSERT_EQ(hub.throwObjectsPrefabs.size(), kThrowObjectNames.size());
    ASSERT_EQ(hub.pastaTextures.size(), kThrowObjectNames.size());
    for (std::size_t i = 0; i < kThrowObjectNames.size(); ++i) {
        const std::string name(kThrowObjectNames[i]);
        EXPECT_EQ(hub.throwObjectsPrefabs[i].name(), name);
        ASSERT_TRUE(hub.pastaTextures[i]);
        EXPECT_THAT(hub.pastaTextures[i]->name(), ::testing::EndsWith("/" + name + ".png"));
        EXPECT_EQ(hub.pastaTextures[i]->width(), 15);
        EXPECT_EQ(hub.pastaTextures[i]->height(), 15);
    }
    EXPECT_THAT(
        std::vector<std::string>(kThrowObjectNames.begin(), kThrowObjectNames.end()),
        ::testing::ElementsAre("Key", "ChickenLeg", "Cheese", "Diamond1", "House", "Ham",
                               "Diamond2", "Steak", "Diamond3", "Sprout", "Candy", "WaterMelon"));

    // Every object to throw carries its collider, tag and record on one object, and stays
    // within the triangles the software renderer affords.
    for (const auto& objectTemplate : hub.throwObjectsPrefabs) {
        GAME::Level::ThrowObjectRefs* object = objectTemplate.clone(engine);
        framework::SceneObject& root = object->sceneObject();
        EXPECT_TRUE(root.compareTag("ThrowObject")) << root.name();
        EXPECT_NE(root.getComponent<framework::Collider>(), nullptr) << root.name();
        std::size_t triangles = 0;
        for (auto* renderer : root.getComponentsInChildren<framework::MeshRenderer>()) {
            triangles += renderer->mesh->data.triangleCount();
        }
        EXPECT_GT(triangles, 0u) << root.name();
        EXPECT_LE(triangles, 300u) << root.name();
        engine.destroy(root);
    }

    // The screens are fully laid out: the level's components reach every element.
    const auto& screen = *engine.find<GAME::MainScreen::MainScreenFeature>()->mainScreen;
    for (bool set : {bool(screen.mainScreenView),
                     bool(screen.restartButton),
                     bool(screen.resetLevelButton),
                     bool(screen.levelNumberPanel),
                     bool(screen.levelNumberText),
                     bool(screen.progressBarPanel),
                     bool(screen.progressBar),
                     bool(screen.controlImage),
                     bool(screen.controlTypeText),
                     bool(screen.handHold),
                     bool(screen.handSlideHorizontal),
                     bool(screen.handSlideVertical),
                     bool(screen.handDiagonal),
                     bool(screen.controlTypeTextPanel),
                     bool(screen.soundButtonPanel),
                     bool(screen.vibrationButtonPanel),
                     bool(screen.soundButton),
                     bool(screen.vibrationButton),
                     bool(screen.soundCrossImage),
                     bool(screen.vibrationCrossImage),
                     bool(screen.d1),
                     bool(screen.d2),
                     bool(screen.outline1),
                     bool(screen.outline2),
                     bool(screen.outline3),
                     bool(screen.circleHand),
                     bool(screen.tapToThrowHand),
                     bool(screen.taToThrowTextPanel),
                     bool(screen.tapToThrowText),
                     bool(screen.interVideoButton),
                     bool(screen.musicToggleButton)}) {
        EXPECT_TRUE(set);
    }
    EXPECT_EQ(screen.levelNumberText->text, "Level 1");
    const auto& complete =
        *engine.find<GAME::LevelCompleteView::LevelCompleteViewFeature>()->levelComplete;
    for (bool set : {bool(complete.levelCompleteView), bool(complete.levelCompleteTextPanel),
                     bool(complete.nextLevelButtonPanel), bool(complete.blackBackPanel),
                     bool(complete.circlePanel), bool(complete.nextLevelButton)}) {
        EXPECT_TRUE(set);
    }

    // Handlers of one event run in enable order, which is scene order: the cut's torque is
    // drawn before the cut's sound draws, and a part is counted before its sound plays.
    std::vector<std::string> order;
    for (const auto& root : engine.roots()) order.push_back(root->name());
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Level"), at("Knives"));
    EXPECT_LT(at("Knives"), at("MainScreen"));
    EXPECT_LT(at("MainScreen"), at("Sounds"));
    EXPECT_LT(at("Sounds"), at("Vibration"));
    EXPECT_LT(at("Vibration"), static_cast<std::ptrdiff_t>(order.size()));

    // What start-up keeps comes along, once.
    EXPECT_EQ(engine.findAll<GAME::Scenes::DontDestroy>().size(), 2u);
    ASSERT_EQ(engine.findAll<GAME::FPS::FPSDisplay>().size(), 1u);
    EXPECT_FALSE(engine.find<GAME::FPS::FPSDisplay>()->show);
    EXPECT_TRUE(engine.find<GAME::FPS::FPSDisplay>()->setTo60FPS);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
}

// A drawing as its text source has it: rows from the top, and the colour of each character.
struct Drawing {
    std::vector<std::string> rows;
    std::map<char, glm::vec4> palette;
};

Drawing readDrawing(const std::string& name) {
    std::ifstream in(GAME::Content::assetsDirectory() / "pictures" / "src" / (name + ".txt"));
    Drawing d;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (d.rows.empty() && line.size() > 2 && line[1] == ' ') {
            const unsigned rgb = std::stoul(line.substr(2, 6), nullptr, 16);
            d.palette[line[0]] =
                glm::vec4((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255) / 255.0f;
            continue;
        }
        d.rows.push_back(line);
    }
    return d;
}

TEST_F(ContentScenesTest, TheMainViewShowsEveryPictureAsItIsDrawn) {
    start();
    frame();
    LevelFeature& hub = level();
    platform::Camera view;
    view.position = hub.cam1->transform().position();
    view.rotation = hub.cam1->transform().rotation();
    view.verticalFovDegrees = hub.cam1->fieldOfView;

    // The grid's column j stands at x = 41.5 - 3j and reads pixel column j of the picture.
    const auto screenX = [&](int j) {
        return view.worldToScreen({41.5f - 3.0f * j, -19.0f, -6.0f}).x;
    };
    for (int j = 0; j + 1 < 15; ++j) ASSERT_GT(screenX(j), screenX(j + 1)) << "column " << j;

    // So the player sees pixel column j at the drawing's column 14 - j from the left, and
    // grid row r (from the bottom) at the drawing's row 14 - r (from the top).
    for (std::size_t i = 0; i < kThrowObjectNames.size(); ++i) {
        const std::string name(kThrowObjectNames[i]);
        const Drawing drawing = readDrawing(name);
        ASSERT_EQ(drawing.rows.size(), 15u) << name;
        const auto& picture = *hub.pastaTextures[i];
        for (int r = 0; r < 15; ++r) {
            for (int j = 0; j < 15; ++j) {
                const char c = drawing.rows[14 - r][14 - j];
                const glm::vec4 want = drawing.palette.at(c);
                const glm::vec4 got = picture.getPixel(j, r);
                ASSERT_NEAR(got.r, want.r, 1e-3f) << name << " row " << r << " column " << j;
                ASSERT_NEAR(got.g, want.g, 1e-3f) << name << " row " << r << " column " << j;
                ASSERT_NEAR(got.b, want.b, 1e-3f) << name << " row " << r << " column " << j;
            }
        }
    }
}

class ContentThrowTest : public ContentPlayScene {
  protected:
    // Drags the object on the tray onto the drop circle and lets go there; true if the
    // circle had the pointer when it was let go.
    bool throwObject() {
        LevelFeature& hub = level();
        EXPECT_TRUE(runUntil([&] { return !hub.objectsToThrow.empty(); }, 120));
        frames(110);  // the tray's slide
        GAME::Level::ThrowObjectRefs* object = hub.objectsToThrow.front().get();
        const glm::vec2 from = screenOf(object->transform().position());
        const glm::vec2 to = screenOf(hub.endCircle->transform().position());
        press(from);
        drag(from, to, 20);
        moveTo(to);
        const bool over = hub.endCircle->mouseOverCircle;
        release(to);
        return over;
    }
};

TEST_F(ContentThrowTest, DroppingTheObjectOnTheCircleStartsTheGridTheTruckAndTheKnife) {
    start();
    frame();
    LevelFeature& hub = level();
    RaiseCount thrown, spawned, arrived;
    hub.ThrowObject.add<&RaiseCount::onWith<GAME::Level::ThrowObjectRefs*>>(&thrown);
    hub.AllPastaSpawned.add<&RaiseCount::on>(&spawned);
    hub.CargoMovedIn.add<&RaiseCount::on>(&arrived);

    // The grab ray finds the object on the tray, and the circle still hears the pointer
    // although the object is carried at depth 60 in front of it.
    EXPECT_TRUE(throwObject());
    EXPECT_EQ(thrown.count, 1);
    ASSERT_TRUE(runUntil([&] { return hub.allThrown; }, 120));
    ASSERT_TRUE(runUntil([&] { return spawned.count > 0; }, 200));
    EXPECT_EQ(hub.allPasta.size(), 225u);
    ASSERT_TRUE(runUntil([&] { return arrived.count > 0; }, 200));
    EXPECT_NEAR(hub.currentCargo->transform().position().x, hub.levelSettings->cargoPosition.x,
                1e-3f);
    const auto* knives = engine.find<GAME::Knives::KnivesFeature>();
    ASSERT_TRUE(knives->currentKnife);
    EXPECT_EQ(spawned.count, 1);
    EXPECT_EQ(arrived.count, 1);
}

TEST_F(ContentThrowTest, MostCutPartsFallIntoTheTruck) {
    start();
    frame();
    LevelFeature& hub = level();
    ASSERT_TRUE(throwObject());
    ASSERT_TRUE(runUntil(
        [&] { return static_cast<bool>(engine.find<GAME::Knives::KnivesFeature>()->currentKnife); },
        600));

    RaiseCount intoTruck, ontoGround;
    hub.PastaInCargo.add<&RaiseCount::onWith<GAME::Level::PastaPartRefs*>>(&intoTruck);
    hub.PastaPartOnGround.add<&RaiseCount::on>(&ontoGround);

    // Slide back and forth across the touch area while the first truck is loading.
    auto* screen = engine.find<GAME::MainScreen::MainScreenFeature>();
    const framework::ScreenRect area =
        screen->mainScreen->controlImage->getComponent<framework::UiRect>()->screenRect();
    const glm::vec2 centre = area.center();
    const glm::vec2 swing(area.size().x * 0.35f, 0.0f);
    press(centre);
    for (int sweep = 0; sweep < 2; ++sweep) {
        drag(centre - swing, centre + swing, 40);
        drag(centre + swing, centre - swing, 40);
    }
    release(centre);
    frames(200);  // let them land

    // Parts are counted as they enter the truck; those that miss it reach the ground.
    ASSERT_EQ(hub.cargoNum, 1) << "the first truck is still loading";
    EXPECT_GT(intoTruck.count, 50);
    EXPECT_GT(intoTruck.count, 3 * ontoGround.count);
    EXPECT_GT(hub.pastasInCargoNum, 0.0f);
}

}  // namespace
}  // namespace pm::testing
