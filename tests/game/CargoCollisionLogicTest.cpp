/*
 * Plays trigger calls on a truck's load space and floor and checks what becomes of a part's tag,
 * its landed flag and the hub's events. The tag carries the state: entering turns "PastaPart" into
 * "InCargo", leaving turns it back, and only a part tagged "PastaPart" is counted. The fixture
 * announces the truck before any call is made, and the last test lets the physics step make the
 * calls instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/HubEventLog.h"
#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::CargoRefs;
using GAME::Level::PastaPartRefs;
using GAME::Level::Tags;
using Lines = std::vector<std::string>;

namespace {

// What one counted part adds to the log, in this order. The last two names belong to two separate
// events.
const Lines kCounted{"PastaPartLanded", "PastaInCargo", "pastaPartInCargo"};

// A truck announced as spawned, with a part beside it; the platform's trigger callbacks are
// played on the truck's catchers.
class CargoCollisionTest : public PastaCargoSceneFixture {
  protected:
    CargoRefs* truck = nullptr;
    PastaPartRefs* part = nullptr;
    std::unique_ptr<HubEventLog> log;

    void SetUp() override {
        build();
        frames(1);
        truck = level->cargoPrefabs[0].clone(engine, {.position = glm::vec3(0, -60, -5)});
        level->currentCargo = truck;
        level->CargoSpawned.raise(truck);
        // Sixty units above the truck, so no real contact mixes with the calls the tests make by
        // hand.
        part = level->pastaPartPrefabs[0].clone(engine, {.position = glm::vec3(0, 0, 0)});
        // Attached after CargoSpawned was raised, so that event is missing from the expected
        // lines.
        log = std::make_unique<HubEventLog>(*level);
    }
    void TearDown() override { log.reset(); }

    void enterLoad(fw::Collider& c) { truck->cargoInTrigger->onTriggerEnter(c); }
    void leaveLoad(fw::Collider& c) { truck->cargoInTrigger->onTriggerExit(c); }
    void touchFloor(fw::Collider& c) { truck->cargoFloor->onTriggerEnter(c); }
};

}  // namespace

TEST_F(CargoCollisionTest, FreePartEnteringIsTaggedThenAnnouncedThreeTimesInOrder) {
    enterLoad(*part->coll);
    EXPECT_EQ(part->sceneObject().tag(), Tags::InCargo);
    EXPECT_EQ(log->take(), kCounted);
    // Three events but two entries, because PastaPartLanded carries no part.
    EXPECT_EQ(log->parts, (std::vector<PastaPartRefs*>{part, part}));
}

TEST_F(CargoCollisionTest, PartIsTaggedBeforeTheFirstAnnouncement) {
    struct Probe {
        PastaPartRefs* part;
        std::string tag;
        void Landed() { tag = part->sceneObject().tag(); }
    } probe{part, {}};
    level->PastaPartLanded.add<&Probe::Landed>(&probe);
    enterLoad(*part->coll);
    // The probe is a local object, so it must be unhooked before the test returns.
    level->PastaPartLanded.remove<&Probe::Landed>(&probe);
    EXPECT_EQ(probe.tag, Tags::InCargo);
}

TEST_F(CargoCollisionTest, PartThatBouncesOutAndFallsBackIsCountedAgain) {
    enterLoad(*part->coll);
    enterLoad(*part->coll);  // still inside: not counted twice
    leaveLoad(*part->coll);
    EXPECT_EQ(part->sceneObject().tag(), Tags::PastaPart);
    enterLoad(*part->coll);
    // Three entries, two counts: the second entry finds the part already tagged "InCargo", and the
    // exit in between makes the third count again.
    Lines twice = kCounted;
    twice.insert(twice.end(), kCounted.begin(), kCounted.end());
    EXPECT_EQ(log->take(), twice);
}

struct TagCase {
    const char* name;
    const char* tag;
    bool marksLanded;
};

class CargoForeignTagTest : public CargoCollisionTest,
                            public ::testing::WithParamInterface<TagCase> {};

TEST_P(CargoForeignTagTest, OnlyFreePartsAreCountedAndOnlyPartsInPlayLand) {
    part->sceneObject().setTag(GetParam().tag);
    enterLoad(*part->coll);
    leaveLoad(*part->coll);
    EXPECT_EQ(log->take(), Lines{});
    // Leaving restores "PastaPart" only from "InCargo".
    const std::string expectedTag =
        std::string(GetParam().tag) == Tags::InCargo ? Tags::PastaPart : GetParam().tag;
    EXPECT_EQ(part->sceneObject().tag(), expectedTag);

    // Set again because leaving may have changed it: the "InCargo" row is "PastaPart" by now, and
    // the floor has to see the tag under test.
    part->sceneObject().setTag(GetParam().tag);
    touchFloor(*part->coll);
    EXPECT_EQ(part->landed, GetParam().marksLanded);
}

INSTANTIATE_TEST_SUITE_P(Tags, CargoForeignTagTest,
                         ::testing::Values(TagCase{"InCargo", Tags::InCargo, true},
                                           TagCase{"Frozen", Tags::InCargoDeactivated, false},
                                           TagCase{"Knife", Tags::Knife, false},
                                           TagCase{"Untagged", "Untagged", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CargoCollisionTest, FreePartOnTheFloorLandsWithoutBeingCounted) {
    touchFloor(*part->coll);
    EXPECT_TRUE(part->landed);
    EXPECT_EQ(part->sceneObject().tag(), Tags::PastaPart);
    EXPECT_EQ(log->take(), Lines{});
}

TEST_F(CargoCollisionTest, LeavingTruckCountsNothingMore) {
    level->CargoWillDestroySoon.raise(truck);
    enterLoad(*part->coll);
    touchFloor(*part->coll);
    EXPECT_EQ(part->sceneObject().tag(), Tags::PastaPart);
    EXPECT_FALSE(part->landed);
    // The one line is the event raised above; neither the load space nor the floor reacts after
    // it.
    EXPECT_EQ(log->take(), Lines{"CargoWillDestroySoon"});
}

TEST_F(CargoCollisionTest, PartFallingIntoTheLoadSpaceIsCountedDuringThePhysicsStep) {
    // A real fall through the truck's zones: gravity on, dropped above the load space.
    part->body->setUseGravity(true);
    // Eight units above the truck's origin, in line with it in x and z, so the part falls straight
    // into the load.
    part->transform().setPosition({0, -52, -5});
    struct Probe {
        fw::Engine* engine;
        bool inPhysicsStep = false;
        void Counted(PastaPartRefs*) { inPhysicsStep = engine->time().inPhysicsStep; }
    } probe{&engine};
    level->PastaInCargo.add<&Probe::Counted>(&probe);
    runFor(3.0f);
    level->PastaInCargo.remove<&Probe::Counted>(&probe);

    ASSERT_FALSE(log->lines.empty());
    // Only the first three lines are compared, since a part that bounces out and falls back is
    // counted again within the 3 s.
    EXPECT_EQ(Lines(log->lines.begin(), log->lines.begin() + 3), kCounted);
    EXPECT_TRUE(probe.inPhysicsStep);
    EXPECT_TRUE(part->landed);
}
