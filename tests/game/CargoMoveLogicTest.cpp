/*
 * Takes trucks through their whole round, from the announcement and the drive in to the wait, the
 * drive out and their destruction, and checks positions, paint and event order at set times.
 * AllPastaSpawned brings the first truck; fill sends the current one away, and the next follows
 * until the target number is reached. Random choices are predicted by a second generator seeded
 * with 1, so the number and order of the draws are part of what is tested.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/ScopedLogCapture.h"
#include "support/HubEventLog.h"
#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::CargoRefs;
using GAME::Level::PastaPartRefs;
using GAME::Level::Tags;
using Lines = std::vector<std::string>;

namespace {

// Start x -40, loading x 0, end x 60; a 1 s wait before a full truck leaves; 2 s drives.
class CargoMoveTest : public PastaCargoSceneFixture {
  protected:
    std::unique_ptr<HubEventLog> log;

    void SetUp() override {
        build();
        // Two templates with different names, so the name of a truck tells which one was drawn.
        level->cargoPrefabs = {truckTemplate("TruckA"), truckTemplate("TruckB")};
        frames(1);
        log = std::make_unique<HubEventLog>(*level);
    }
    void TearDown() override { log.reset(); }

    // Valid only while a truck exists; currentCargo is empty after the last one has left.
    CargoRefs& truck() { return *level->currentCargo.get(); }
    PastaPartRefs& partAt(glm::vec3 at, const char* tag) {
        PastaPartRefs* part = level->pastaPartPrefabs[0].clone(engine, {.position = at});
        part->sceneObject().setTag(tag);
        return *part;
    }
    // What the progress bar does when the truck's share is reached.
    void fill() {
        // Counted before the event is raised, so a listener already finds this truck included:
        // with a target of 3, the third call completes the level.
        ++level->cargoNum;
        level->changingCar = true;
        level->CargoFull.raise();
    }
};

}  // namespace

TEST_F(CargoMoveTest, TruckIsAnnouncedBeforeItIsPaintedThenDrivesToItsPlace) {
    // Copies colour and place at the moment of the announcement, since both have changed by the
    // time the test could look: the truck is still white and at x -40.
    struct Probe {
        glm::vec4 colorWhenSpawned{0.0f};
        glm::vec3 positionWhenSpawned{0.0f};
        void Spawned(CargoRefs* cargo) {
            colorWhenSpawned = cargo->renderer->materials[1].color;
            positionWhenSpawned = cargo->transform().position();
        }
    } probe;
    level->CargoSpawned.add<&Probe::Spawned>(&probe);
    // These three flags are set by hand so that the checks after the arrival can see them cleared.
    level->changingCar = true;
    level->engineStarted = true;
    level->engineStartSoundPlayed = true;
    level->AllPastaSpawned.raise();
    level->CargoSpawned.remove<&Probe::Spawned>(&probe);

    EXPECT_EQ(probe.colorWhenSpawned, glm::vec4(1.0f));
    EXPECT_EQ(probe.positionWhenSpawned, glm::vec3(-40, -60, -5));
    EXPECT_EQ(log->trucks, (std::vector<CargoRefs*>{&truck()}));
    EXPECT_EQ(truck().renderer->materials[1].color, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));

    runFor(1.0f);
    EXPECT_GT(truck().transform().position().x, -40.0f);
    EXPECT_LT(truck().transform().position().x, 0.0f);
    EXPECT_TRUE(level->changingCar);
    runFor(1.1f);
    EXPECT_NEAR(truck().transform().position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(truck().transform().position().y, -60.0f);
    EXPECT_FLOAT_EQ(truck().transform().position().z, -5.0f);
    EXPECT_FALSE(level->changingCar);
    EXPECT_FALSE(level->engineStarted);
    EXPECT_FALSE(level->engineStartSoundPlayed);
    // CargoSpawned comes first because the truck is spawned while AllPastaSpawned is still being
    // raised, before the log's own listener is reached.
    EXPECT_EQ(log->take(), (Lines{"CargoSpawned", "AllPastaSpawned", "CargoMovedIn"}));
}

TEST_F(CargoMoveTest, LastTruckCompletesTheLevelAtOnceThenLeavesWithItsLoad) {
    level->AllPastaSpawned.raise();
    runFor(2.1f);
    log->take();
    CargoRefs* full = &truck();

    PastaPartRefs& loaded = partAt({0, -57, -5}, Tags::InCargo);
    PastaPartRefs& frozen = partAt({2, -57, -5}, Tags::InCargoDeactivated);
    frozen.body->setKinematic(true);
    frozen.body->setDetectCollisions(false);
    bool frozenEarlierTweenEnded = false;
    // A slow tween already running on the frozen part. The drive out must end it without
    // completing it, or the part would keep rising while it is carried off.
    fw::tweens(engine).moveY(frozen.transform(), 100.0f, 50.0f).onComplete([&] {
        frozenEarlierTweenEnded = true;
    });
    PastaPartRefs& falling = partAt({0, -30, -5}, Tags::PastaPart);

    fill();
    EXPECT_EQ(log->take(), Lines{"LevelComplete"});

    runFor(0.5f);  // a part lands while the truck waits
    // Joins half a second into the wait and is still taken along, so the load is collected when
    // the wait ends and not when the truck is full.
    PastaPartRefs& late = partAt({-2, -57, -5}, Tags::InCargo);
    EXPECT_NEAR(full->transform().position().x, 0.0f, 1e-4f);

    runFor(0.6f);
    EXPECT_EQ(log->take(), Lines{"CargoWillDestroySoon"});
    EXPECT_EQ(log->trucks.back(), full);
    for (PastaPartRefs* p : {&loaded, &late}) {
        EXPECT_TRUE(p->body->isKinematic());
        EXPECT_FALSE(p->body->detectCollisions());
    }
    // Read now and not taken as -57, because the part's own tween has been raising it during the
    // wait.
    const float frozenY = frozen.transform().position().y;

    runFor(2.1f);
    EXPECT_EQ(log->take(), Lines{"CargoMovedOut"});
    EXPECT_FALSE(level->currentCargo);  // destroyed, and no next truck
    EXPECT_FALSE(loaded.sceneObject().activeSelf());
    EXPECT_FALSE(late.sceneObject().activeSelf());
    EXPECT_TRUE(frozen.sceneObject().activeSelf());
    // It started at x 2 and ends at 60, the truck's own end position, not at 62: the part is
    // driven to that x and does not keep its offset from the truck.
    EXPECT_NEAR(frozen.transform().position().x, 60.0f, 1e-4f);
    EXPECT_NEAR(frozen.transform().position().y, frozenY, 1e-4f);
    EXPECT_FALSE(frozenEarlierTweenEnded);
    EXPECT_TRUE(falling.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(falling.transform().position().x, 0.0f);
    EXPECT_EQ(falling.sceneObject().tag(), Tags::PastaPart);

    runFor(5.0f);
    EXPECT_EQ(log->take(), Lines{});
}

TEST_F(CargoMoveTest, ThreeTrucksComeInTurnEachFromItsOwnDraw) {
    settings.targetCargoNum = 3;
    level->levelSettings = std::make_shared<const GAME::Level::LevelSettings>(settings);
    // One draw per truck, 0 for TruckA and 1 for TruckB, as the upper bound is exclusive. A
    // further draw between two trucks would shift the expected names.
    pm::platform::Random draws(1);
    std::vector<std::string> expectedNames, names;
    for (int i = 0; i < 3; ++i)
        expectedNames.push_back(draws.rangeInt(0, 2) == 0 ? "TruckA" : "TruckB");

    level->AllPastaSpawned.raise();
    Lines expected{"CargoSpawned", "AllPastaSpawned"};
    for (int k = 1; k <= 3; ++k) {
        runFor(2.1f);
        names.push_back(truck().sceneObject().name());
        EXPECT_FALSE(level->changingCar);
        if (k == 1) expected.push_back("CargoMovedIn");
        fill();
        if (k == 3) expected.push_back("LevelComplete");
        // The 1 s wait and the 2 s drive out end at 3 s, when the next truck sets off. It is 0.2 s
        // into its drive when the loop comes round, so the 2.1 s above are enough for it as well.
        runFor(3.2f);
        expected.insert(expected.end(), {"CargoWillDestroySoon", "CargoMovedOut"});
        // Follows the destruction of the old truck, and the third has no successor. CargoMovedIn
        // is expected for the first truck only.
        if (k < 3) expected.push_back("CargoSpawned");
    }
    runFor(5.0f);
    EXPECT_EQ(log->take(), expected);
    EXPECT_EQ(names, expectedNames);
    EXPECT_FALSE(level->currentCargo);
}

TEST_F(CargoMoveTest, TruckGoneDuringTheWaitEndsTheDriveOut) {
    level->AllPastaSpawned.raise();
    runFor(2.1f);
    log->take();
    PastaPartRefs& loaded = partAt({0, -57, -5}, Tags::InCargo);
    // With more trucks to come, an empty log also shows that no level end was announced and that
    // no next truck was sent for.
    settings.targetCargoNum = 3;
    level->levelSettings = std::make_shared<const GAME::Level::LevelSettings>(settings);
    fill();
    engine.destroy(truck().sceneObject());
    runFor(5.0f);
    EXPECT_EQ(log->take(), Lines{});
    EXPECT_TRUE(loaded.body->isKinematic());  // the load was collected before the test
    EXPECT_TRUE(loaded.sceneObject().activeSelf());
}

TEST_F(CargoMoveTest, LevelWithoutTruckTemplatesSaysSoAndBringsNone) {
    level->cargoPrefabs.clear();
    pm::platform::ScopedLogCapture capture;
    level->AllPastaSpawned.raise();
    EXPECT_EQ(capture.count(pm::platform::LogLevel::error), 1u);
    EXPECT_FALSE(level->currentCargo);
    EXPECT_EQ(log->take(), Lines{"AllPastaSpawned"});
}

struct PaintCase {
    const char* name;
    glm::vec4 color;
    glm::vec4 trim;
};

class CargoPaintTest : public CargoMoveTest, public ::testing::WithParamInterface<PaintCase> {};

// The Hue row shows the rule: the mean of the channels, (0.9 + 0.3 + 0) / 3 = 0.4, drops by 0.3 to
// 0.1, and each channel shrinks by the same factor to a quarter. Black has nothing to scale and
// gets -0.3 in each channel; alpha is kept.
TEST_P(CargoPaintTest, TrimIsTheColourDarkenedByThreeTenthsUnclamped) {
    // The colour under test sits at index 1 behind a black one, so using the wrong index shows.
    level->cargoColors = {{0, 0, 0, 1}, GetParam().color};
    level->colorIndex = 1;
    CargoRefs* cargo = level->cargoPrefabs[0].clone(engine);
    cargoMove->ChangeCargoColor(cargo);
    const auto& materials = cargo->renderer->materials;
    EXPECT_EQ(materials[0].color, glm::vec4(1.0f));
    EXPECT_EQ(materials[1].color, GetParam().color);
    EXPECT_EQ(materials[2].color, glm::vec4(1.0f));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(materials[3].color[i], GetParam().trim[i], 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, CargoPaintTest,
    ::testing::Values(PaintCase{"Grey", {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}},
                      PaintCase{
                          "DarkGoesNegative", {0.2f, 0.2f, 0.2f, 1}, {-0.1f, -0.1f, -0.1f, 1}},
                      PaintCase{"Black", {0, 0, 0, 0.5f}, {-0.3f, -0.3f, -0.3f, 0.5f}},
                      PaintCase{"Hue", {0.9f, 0.3f, 0.0f, 1}, {0.225f, 0.075f, 0.0f, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CargoMoveTest, ShakeWhileShakingStartsNothing) {
    level->AllPastaSpawned.raise();
    cargoMove->ShakeCargo();
    cargoMove->ShakeCargo();
    EXPECT_TRUE(cargoMove->currentShake.isPlaying());
    pm::platform::Random expected(1);
    expected.rangeInt(0, 2);  // the truck's template
    expected.rangeFloat(-1.5f, 1.5f);
    expected.rangeFloat(0.4f, 1.2f);
    expected.rangeInt(5, 11);
    // Comparing the next raw number proves that the second call drew nothing: the twin has made
    // one template draw and the three draws of a single shake.
    EXPECT_EQ(engine.random().nextUInt32(), expected.nextUInt32());
}

TEST_F(CargoMoveTest, ShakeIsAPunchOfTheDrawnAngleLengthAndVibrato) {
    level->AllPastaSpawned.raise();
    pm::platform::Random draws(1);
    draws.rangeInt(0, 2);  // the truck's template
    const float angle = draws.rangeFloat(-1.5f, 1.5f);
    const float duration = draws.rangeFloat(0.4f, 1.2f);
    const int vibrato = draws.rangeInt(5, 11);

    // The same punch on a stand-in, started in the same frame: the truck must turn with it.
    const glm::quat start = truck().transform().rotation();
    fw::Transform& standIn = engine.createObject("StandIn").transform();
    standIn.setRotation(start);
    cargoMove->ShakeCargo();
    tweenSystem.punchRotation(standIn, {angle, 0.0f, 0.0f}, duration, vibrato, 1.0f);
    // Degrees between two rotations, precise for the small angles of a punch.
    const auto degreesBetween = [](glm::quat a, glm::quat b) {
        const glm::quat r = a * glm::inverse(b);
        return glm::degrees(2.0f *
                            std::asin(std::min(1.0f, glm::length(glm::vec3(r.x, r.y, r.z)))));
    };
    float turned = 0.0f;
    int frame = 0;
    for (; cargoMove->currentShake.isPlaying(); ++frame) {
        ASSERT_LT(frame, 100) << "the shake never ends";
        frames(1);
        const glm::quat now = truck().transform().rotation();
        EXPECT_LT(degreesBetween(now, standIn.rotation()), 1e-3f) << "frame " << frame;
        turned = std::max(turned, degreesBetween(now, start));
    }
    EXPECT_GT(turned, 0.2f * std::abs(angle)) << "the punch shows";
    // The frames counted must add up to the drawn duration, give or take one frame, as the end is
    // only seen at a frame boundary.
    EXPECT_NEAR(static_cast<float>(frame) * kFrame, duration, kFrame + 1e-4f);
}
