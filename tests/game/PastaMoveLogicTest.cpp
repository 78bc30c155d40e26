/*
 * Checks how sheets advance once the grid is announced and how their movement turns the shared
 * handle. Nothing moves before AllPastaSpawned is raised; after that, a frame steps the sheets
 * that may move, and the handle turns once for each sheet that did. Frame lengths are chosen so
 * that the expected places can be worked out by hand.
 */
#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;
using GAME::Level::PastaRefs;

namespace {

class PastaMoveTest : public PastaCargoSceneFixture {
  protected:
    fw::SceneObject* handle = nullptr;

    void SetUp() override {
        build();
        handle = &engine.createObject("Handle");
        level->currentHandle = handle;
        frames(1);  // first-frame calls done
    }
    // The handle's turn about its z axis in degrees, in (-180, 180].
    float handleTurn() const {
        // A reading of 350 degrees is returned as -10, so small turns in either direction compare
        // as small numbers.
        const float z = handle->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

}  // namespace

TEST_F(PastaMoveTest, SheetsWaitForTheGrid) {
    PastaRefs& sheet = addSheet({0, 0, 11});
    frames(10);
    EXPECT_FLOAT_EQ(sheet.transform().position().z, 11.0f);
}

TEST_F(PastaMoveTest, SheetComesOutUntilItPassesTheFrontAndStops) {
    // 5 units per second in frames of 0.3 s: steps of 1.5 from 11 give 9.5 ... 0.5, then -1.0.
    PastaRefs& sheet = addSheet({0, 0, 11});
    level->AllPastaSpawned.raise();
    frames(7, 0.3f);
    // Seven steps give 11 - 7 * 1.5 = 0.5, still short of the front, so an eighth full step is
    // taken.
    EXPECT_NEAR(sheet.transform().position().z, 0.5f, 1e-4f);
    frames(1, 0.3f);
    EXPECT_NEAR(sheet.transform().position().z, -1.0f, 1e-4f);  // one step past the front at most
    frames(20, 0.3f);
    EXPECT_NEAR(sheet.transform().position().z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sheet.transform().position().x, 0.0f);
}

TEST_F(PastaMoveTest, HeldSheetNeitherMovesNorTurnsTheHandleAndResumesWhereItStopped) {
    PastaRefs& held = addSheet({0, 0, 8});
    held.moveAble = false;
    level->AllPastaSpawned.raise();
    frames(10, 0.1f);
    EXPECT_FLOAT_EQ(held.transform().position().z, 8.0f);
    EXPECT_FLOAT_EQ(handleTurn(), 0.0f);

    held.moveAble = true;
    frames(2, 0.1f);
    // Two frames of 0.1 s at speed 5 cover 1 unit. The ten frames spent held are not made up for.
    EXPECT_NEAR(held.transform().position().z, 7.0f, 1e-4f);
}

TEST_F(PastaMoveTest, FiveGridStepsHalfAsFarAgain) {
    level->currentPastaNum = LevelFeature::pastaNumType::five;
    PastaRefs& sheet = addSheet({0, 0, 8});
    level->AllPastaSpawned.raise();
    frames(2, 0.1f);
    // The factor of 1.5 makes each step 0.75 instead of 0.5, so two frames end at 6.5.
    EXPECT_NEAR(sheet.transform().position().z, 8.0f - 2 * 0.1f * 5.0f * 1.5f, 1e-4f);
}

TEST_F(PastaMoveTest, HandleTurnsOnceForEverySheetThatMoved) {
    level->StartMainGame.raise();  // the 225 sheets of the fifteen grid, all coming out
    ASSERT_EQ(level->allPasta.size(), 225u);
    engine.frame(0.01f);
    // 225 turns of dt x 440 / 22 degrees.
    EXPECT_NEAR(handleTurn(), 225.0f * 0.01f * 440.0f / 22.0f, 1e-2f);
}

TEST_F(PastaMoveTest, FewerThanTenSheetsTurnTheHandleByTheWholeStepEach) {
    for (int i = 0; i < 4; ++i) addSheet({static_cast<float>(i), 0, 8});
    level->AllPastaSpawned.raise();
    engine.frame(0.01f);
    const float turn = handleTurn();
    // A tenth of four sheets rounds down to 0, and dividing by that would not give a finite angle.
    // The divisor has to act as 1 here, giving 4 * 4.4 = 17.6 degrees.
    EXPECT_TRUE(std::isfinite(turn));
    EXPECT_NEAR(turn, 4.0f * 0.01f * 440.0f, 1e-3f);
}

TEST_F(PastaMoveTest, HandleEndsExactlyWhereTurningItOncePerMovedSheetLeavesIt) {
    // Five sheets, one held: four turns, each normalised, from a start that is not a whole turn.
    handle->transform().setLocalEulerAngles({10.0f, 20.0f, 30.0f});
    const glm::quat start = handle->transform().localRotation();
    for (int i = 0; i < 5; ++i) addSheet({static_cast<float>(i), 0, 8}).moveAble = i != 2;
    level->AllPastaSpawned.raise();
    engine.frame(0.01f);

    const float dt = engine.time().deltaTime;
    // Five sheets are fewer than ten, hence the divisor of 1.
    const float degrees = dt * level->levelSettings->handleRotationSpeedMultiplier / 1.0f;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    glm::quat want = start;
    // One turn by four times the angle would give nearly the same rotation but may differ in the
    // last bits, so the steps are repeated as they are.
    for (int i = 0; i < 4; ++i) want = glm::normalize(want * turn);  // as setting each turn does
    const glm::quat got = handle->transform().localRotation();
    // Comparing bits is stricter than comparing floats, for which 0 and -0 count as equal.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i])) << i;
}
