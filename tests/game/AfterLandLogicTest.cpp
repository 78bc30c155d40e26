/*
 * Checks what becomes of pasta once it lies in the truck: counted parts raise the truck's floor,
 * and a timed cycle freezes those that have settled. SetUp() builds the scene, spawns a truck and
 * runs one frame, which starts the cycle. The tests then place tagged parts and run frames up to
 * chosen times on either side of a noting or a freezing.
 */
#include <gtest/gtest.h>

#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::CargoRefs;
using GAME::Level::PastaPartRefs;
using GAME::Level::Tags;

namespace {

// A truck standing at (0, -60, -5); its volume spans x -5..5, y -60..-54, z -10..0. Frames of
// 0.1 s from a cycle started on the first frame at time 0: parts are noted at 4 s and frozen
// at 6 s, then again at 10 s and 12 s.
class AfterLandTest : public PastaCargoSceneFixture {
  protected:
    // Within the truck's volume on every axis; kOutside differs in x alone, 20 against a limit of
    // 5.
    static constexpr glm::vec3 kInside{0.0f, -57.0f, -5.0f};
    static constexpr glm::vec3 kOutside{20.0f, -57.0f, -5.0f};
    CargoRefs* truck = nullptr;

    void SetUp() override {
        build();
        truck = spawnTruck();
        frames(1, 0.1f);
    }
    // Also makes the new truck the level's current one, which is the truck the logic works on.
    CargoRefs* spawnTruck() {
        CargoRefs* t = level->cargoPrefabs[0].clone(engine, {.position = glm::vec3(0, -60, -5)});
        level->currentCargo = t;
        return t;
    }
    PastaPartRefs& partAt(glm::vec3 at, const char* tag) {
        PastaPartRefs* part = level->pastaPartPrefabs[0].clone(engine, {.position = at});
        part->sceneObject().setTag(tag);
        return *part;
    }
    void runUntil(double scaledTime) {
        while (engine.time().time < scaledTime) engine.frame(0.1f);
    }
    // Freezing is four changes together, so a part that is only half frozen counts as not frozen.
    static bool frozen(const PastaPartRefs& part) {
        return part.sceneObject().compareTag(Tags::InCargoDeactivated) &&
               part.body->isKinematic() && !part.body->detectCollisions() && !part.coll->enabled();
    }
    float floorY() const { return truck->fakeCargoFloor->transform().position().y; }
};

}  // namespace

TEST_F(AfterLandTest, EveryFifteenthPartOfTheLevelRaisesTheFloor) {
    const float start = floorY();
    // The event alone is counted, so no part is needed. The floor must rise once at 15 and stay
    // there up to 20.
    for (int i = 1; i <= 20; ++i) {
        level->pastaPartInCargo.raise(nullptr);
        SCOPED_TRACE(i);
        EXPECT_NEAR(floorY(), start + (i >= 15 ? 0.3f : 0.0f), 1e-5f);
    }
    // The count runs on across trucks: the next truck's floor first rises at the 30th part.
    truck = spawnTruck();
    // The new truck has its own floor, so its starting height is read afresh.
    const float next = floorY();
    for (int i = 21; i <= 31; ++i) {
        level->pastaPartInCargo.raise(nullptr);
        SCOPED_TRACE(i);
        EXPECT_NEAR(floorY(), next + (i >= 30 ? 0.3f : 0.0f), 1e-5f);
    }
    EXPECT_EQ(afterLand->inCargoNum, 31);
}

TEST_F(AfterLandTest, PartsNotedInTheTruckAreFrozenTwoSecondsLaterIfStillInside) {
    PastaPartRefs& settled = partAt(kInside, Tags::InCargo);
    PastaPartRefs& outside = partAt(kOutside, Tags::InCargo);
    PastaPartRefs& bounced = partAt(kInside, Tags::InCargo);

    runUntil(4.5);
    PastaPartRefs& late = partAt(kInside, Tags::InCargo);  // came in after the noting
    // This part was noted at 4 s, then left and lost its tag, so the check at 6 s must pass over
    // it.
    bounced.transform().setPosition(kOutside);
    bounced.sceneObject().setTag(Tags::PastaPart);
    runUntil(5.8);
    EXPECT_FALSE(frozen(settled));

    runUntil(6.5);
    EXPECT_TRUE(frozen(settled));
    EXPECT_FALSE(frozen(outside));
    EXPECT_EQ(outside.sceneObject().tag(), Tags::InCargo);
    EXPECT_FALSE(outside.body->isKinematic());
    EXPECT_FALSE(frozen(bounced));
    EXPECT_EQ(bounced.sceneObject().tag(), Tags::PastaPart);
    EXPECT_FALSE(frozen(late));

    runUntil(12.5);
    EXPECT_TRUE(frozen(late));
    EXPECT_FALSE(frozen(outside));
}

TEST_F(AfterLandTest, TruckGoneBeforeTheCheckFreezesNothingAndTheCycleGoesOn) {
    PastaPartRefs& part = partAt(kInside, Tags::InCargo);
    runUntil(4.5);  // noted
    // The part has been noted by now, so the check at 6 s has to cope with the truck being gone.
    engine.destroy(truck->sceneObject());
    runUntil(6.5);
    EXPECT_FALSE(level->currentCargo);
    EXPECT_FALSE(frozen(part));
    EXPECT_EQ(part.sceneObject().tag(), Tags::InCargo);

    // The new truck stands in the same place and so surrounds the waiting part, which is noted at
    // 10 s and frozen at 12 s.
    truck = spawnTruck();
    runUntil(12.5);
    EXPECT_TRUE(frozen(part));
}
