/*
 * Checks what follows a level's initialisation: after a delay a tray appears with one object on
 * it, and both slide into place together. Tests shape the fixture's setup before loading, then run
 * frames until the tray appears or has arrived, and compare positions, times and names with values
 * worked out by hand. Delays and slides are measured in scaled engine time, so bounds allow for
 * one scaled frame. The choice of object is checked against a replay of the random draws, which
 * continues where the initialisation stopped.
 */
#include <string>

#include <gtest/gtest.h>

#include "level/LevelFeature.h"
#include "level/RestOffset.h"
#include "support/LevelDraws.h"
#include "support/LevelScene.h"

namespace {

namespace fw = pm::framework;
using pm::testing::EventLog;
using pm::testing::LevelSceneFixture;

constexpr glm::vec3 kSlide{1.0f, 0.0f, 0.0f};  // the template's place 0 to place 1
// How far back along kSlide the tray starts: at -150 on x from its final position.
constexpr float kSlideDistance = 150.0f;

class LevelFeatureTrayTest : public LevelSceneFixture {
  protected:
    // Runs frames until the tray appears; returns the scaled time it appeared at.
    double runUntilTrayAppears() {
        // The limit of 200 frames turns a tray that does not come into a failure instead of an
        // endless loop.
        for (int i = 0; i < 200 && !scene.level->currentTray; ++i) frame();
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(scene.level->currentTray) << "no tray came";
        return engine.time().time;
    }
};

TEST_F(LevelFeatureTrayTest, TheTrayComesAfterTheEndOfTheFirstFrameAndSixTenthsOfASecond) {
    loadAndInitialise();
    // Taken after the first frame, which is where the delay starts to count.
    const double start = engine.time().time;
    EXPECT_FALSE(scene.level->currentTray);
    const double appeared = runUntilTrayAppears();
    EXPECT_GE(appeared - start, 0.6 - 1e-4);
    // The tray is looked for once per frame, so it may be noticed up to one scaled frame late.
    EXPECT_LT(appeared - start, 0.6 + kScaledFrame + 1e-4);
    EXPECT_EQ(scene.level->currentTray->sceneObject().name(), "Tray");  // always the third tray
}

TEST_F(LevelFeatureTrayTest, TrayAndObjectStartBackAlongTheSlideAndArriveTogether) {
    loadAndInitialise();
    // Set to true so that the check below proves the tray's arrival clears it.
    scene.level->allThrown = true;
    runUntilTrayAppears();
    GAME::Level::LevelFeature& level = *scene.level;
    // Stops the test before the object is dereferenced.
    ASSERT_EQ(level.objectsToThrow.size(), 1u);
    GAME::Level::ThrowObjectRefs& object = *trayObject();
    const fw::Transform& tray = level.currentTray->sceneObject().transform();

    EXPECT_FALSE(level.allThrown);
    // The move vector is a direction of length 1; the distance is applied separately.
    EXPECT_NEAR(glm::length(level.trayMoveVector - kSlide), 0.0f, 1e-6f);
    EXPECT_EQ(level.currentTray->trayRenderer->materials.at(0).color,
              setup.cargoColors[static_cast<std::size_t>(level.colorIndex)]);
    const glm::vec3 back = -kSlide * kSlideDistance;
    // "Ham" rests 2.5 back; the box is 4 high.
    const glm::vec3 rest = kPlace0 + glm::vec3(0.0f, 2.0f, 0.0f) + glm::vec3(0.0f, 0.0f, -2.5f);
    EXPECT_NEAR(glm::length(tray.position() - (kTrayPosition + back)), 0.0f, 1e-3f);
    EXPECT_NEAR(
        glm::length(object.sceneObject().transform().position() - (kTrayPosition + back + rest)),
        0.0f, 1e-3f);

    // One of the slide's two seconds. Comparing the object with the tray, not with a fixed point,
    // keeps the check independent of how the slide is eased.
    runScaled(1.0f);
    // Halfway in time: both have come the same way.
    EXPECT_NEAR(glm::length((object.sceneObject().transform().position() - tray.position()) - rest),
                0.0f, 1e-3f);

    // Brings the total to 2.2 scaled seconds, just past the end of the slide.
    runScaled(1.2f);
    EXPECT_NEAR(glm::length(tray.position() - kTrayPosition), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(object.sceneObject().transform().position() - (kTrayPosition + rest)),
                0.0f, 1e-3f);
}

TEST_F(LevelFeatureTrayTest, TrayMovedIsRaisedOnceWhenTheSlideHasTakenTwoSeconds) {
    load();
    EventLog moved;
    listen(scene.level->TrayMoved, moved);
    frame();
    const double start = runUntilTrayAppears();
    // Twice the length of the slide, so a second raise would be caught as well.
    runScaled(4.0f);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_GE(moved.times[0] - start, 2.0 - 1e-4);
    EXPECT_LT(moved.times[0] - start, 2.0 + kScaledFrame + 1e-4);
}

TEST_F(LevelFeatureTrayTest, TheObjectIsPutOnPlaceZeroWhateverItsTemplateSays) {
    setup.throwObjects = {"Plain"};
    load();
    // A template that names the second place: the tray still puts the object on place 0.
    auto recipeWithId = [](fw::SceneObject& root) {
        root.setTag(GAME::Level::Tags::ThrowObject);
        root.addComponent<fw::BoxCollider>().setSize({4.0f, 4.0f, 4.0f});
        root.addComponent<GAME::Level::ThrowObjectRefs>().id = 1;
    };
    // Replaced after load() and before the first frame, so the tray is filled from this template
    // and not from the one in setup.
    scene.level->throwObjectsPrefabs = {
        fw::Template<GAME::Level::ThrowObjectRefs>("Plain", recipeWithId)};
    frame();
    runUntilTrayIsIn();
    EXPECT_EQ(trayObject()->id, 0);
    EXPECT_NEAR(
        glm::length(trayObjectPosition() - (kTrayPosition + kPlace0 + glm::vec3(0.0f, 2.0f, 0.0f))),
        0.0f, 1e-3f);
}

// An object's name and height with the place it must come to rest, relative to place 0.
struct RestCase {
    std::string name;
    float height;
    glm::vec3 restAbovePlace;  // half the height up, plus the name's offset
};

class TrayRestPlaceTest : public LevelSceneFixture,
                          public ::testing::WithParamInterface<RestCase> {};

TEST_P(TrayRestPlaceTest, TheObjectRestsHalfItsHeightAbovePlaceZeroPlusItsNamesOffset) {
    // Name and height go into setup before loading, because the scene's templates are built from
    // it.
    setup.throwObjects = {GetParam().name};
    setup.throwObjectHeight = GetParam().height;
    loadAndInitialise();
    runUntilTrayIsIn();
    const glm::vec3 expected = kTrayPosition + kPlace0 + GetParam().restAbovePlace;
    EXPECT_NEAR(glm::length(trayObjectPosition() - expected), 0.0f, 1e-3f) << GetParam().name;
    // The shared rule gives the same place for the object where it lies now.
    EXPECT_NEAR(
        glm::length(GAME::Level::RestPlace(*scene.level->currentTray, *trayObject()) - expected),
        0.0f, 1e-3f);
}

// "Key", 4 high, rests 2 up and 4.5 forward on z. "Diamond10", 2 high, rests 1 up and 1 back, but
// "Diamond3" rests 5 back, so the beginning of a name does not settle the offset. The two "Plain"
// rows show the height acting alone: 4 gives 2 and 7 gives 3.5.
INSTANTIATE_TEST_SUITE_P(Objects, TrayRestPlaceTest,
                         ::testing::Values(RestCase{"Plain", 4.0f, {0.0f, 2.0f, 0.0f}},
                                           RestCase{"Plain", 7.0f, {0.0f, 3.5f, 0.0f}},
                                           RestCase{"Key", 4.0f, {0.0f, 2.0f, 4.5f}},
                                           RestCase{"Diamond10", 2.0f, {0.0f, 1.0f, -1.0f}},
                                           RestCase{"HamSteak", 4.0f, {0.0f, 2.0f, -2.5f}},
                                           RestCase{"Diamond3", 4.0f, {0.0f, 2.0f, -5.0f}}));

// One draw picks both the object and its picture, right after the initialisation's draws.
TEST_F(LevelFeatureTrayTest, ThePictureAlwaysHasTheIndexOfTheObject) {
    setup.throwObjects = {"Obj0", "Obj1", "Obj2", "Obj3", "Obj4"};
    loadAndInitialise();
    for (int n = 1; n <= 8; ++n) {
        runUntilTrayIsIn();
        const std::string name = trayObject()->sceneObject().name();
        // Guards the substr and stoul calls below, which need a name made of "Obj" and a number.
        ASSERT_EQ(name.substr(0, 3), "Obj");
        const std::string index = name.substr(3);
        ASSERT_TRUE(scene.level->currentPastaTexture);
        EXPECT_EQ(scene.level->currentPastaTexture->name(), "Picture" + index) << "level " << n;
        EXPECT_EQ(scene.level->currentPastaTexture, pictures.at(std::stoul(index)));
        // Moving on gives a new draw, so eight levels test the pairing on several indices.
        inFrame([this] { scene.level->NextLevel(); });
        frame();
    }
}

TEST_F(LevelFeatureTrayTest, TheObjectIsTheFirstDrawAfterTheInitialisation) {
    setup.throwObjects = {"Obj0", "Obj1", "Obj2", "Obj3", "Obj4"};
    for (const int level : {1, 2, 3, 9, 40}) {
        // Clears what the previous level of the loop stored, so each pass depends on its own two
        // entries.
        store.deleteAll();
        store.setInt("CurrentLevel", level);
        store.setInt("LastColorIndex", 1);
        loadAndInitialise();
        runUntilTrayIsIn();
        auto draws = pm::testing::replayLevelDraws(level, 1, 3, 3);
        // The range covers the five objects set up above. The replay's generator stands just after
        // the initialisation's draws, so this must be the tray's draw.
        const int index = draws.after.rangeInt(0, 5);
        EXPECT_EQ(trayObject()->sceneObject().name(), "Obj" + std::to_string(index))
            << "level " << level;
    }
}

TEST_F(LevelFeatureTrayTest, TheThrowingHintIsShownWithTheTray) {
    loadAndInitialise();
    // Both are hidden by hand first, so being shown later can be put down to the tray.
    scene.tapToThrowHand->hide();
    scene.taToThrowTextPanel->hide();
    // Half of the 0.6 second delay: the tray is not due yet, and the hint must still be hidden.
    runScaled(0.3f);
    EXPECT_FALSE(scene.tapToThrowHand->shown());
    runUntilTrayIsIn();
    EXPECT_TRUE(scene.tapToThrowHand->shown());
    EXPECT_TRUE(scene.taToThrowTextPanel->shown());
}

}  // namespace
