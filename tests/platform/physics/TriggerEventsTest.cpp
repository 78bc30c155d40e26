/*
 * Pins down when a trigger zone reports a body: one enter in the step that finds them overlapping,
 * silence while that lasts, and one exit in the step after it ends, whatever ended it. Each test
 * builds its own world, mostly with a zone at the origin and gravity off, so that the body moves
 * when the test moves it. It then changes something, steps and reads the events. A change made
 * between steps is reported by the next step, and events() keeps just the latest step's events, so
 * they must be read before stepping again or gathered with run.
 */
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;
using Type = PhysicsEventType;

TEST(TriggerEvents, SphereFallingThroughZoneEntersOnceAndExitsOnce) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {2, 0.5f, 2}));
    const BodyId ball = world.createBody(sphereBody({0, 3, 0}));

    // Two seconds of falling. The ball of radius 0.25 overlaps the zone while its centre is
    // between y 0.75 and -0.75, so it has passed right through long before the end.
    const auto events = run(world, 100);

    EXPECT_EQ(countEvents(events, Type::triggerEnter, zone, ball), 1);
    EXPECT_EQ(countEvents(events, Type::triggerExit, zone, ball), 1);
    EXPECT_EQ(countEvents(events, Type::collisionEnter), 0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::triggerEnter);
    // A zone pushes nothing: the ball keeps falling freely.
    EXPECT_LT(world.pose(ball).position.y, -10.0f);
    // 9.81 times 100 steps of 0.02 s gives -19.62; any push or drag from the zone would leave the
    // ball slower.
    EXPECT_NEAR(world.velocity(ball).y, -9.81f * 100 * kStep, 0.05f);
}

TEST(TriggerEvents, EventsCarryUserValuesOfBothBodies) {
    PhysicsWorld world;
    BodyDesc zoneDesc = boxZone({0, 0, 0}, {1, 1, 1});
    zoneDesc.userValue = 11;
    BodyDesc ballDesc = sphereBody({0, 0, 0});
    ballDesc.userValue = 22;
    ballDesc.useGravity = false;
    world.createBody(zoneDesc);
    world.createBody(ballDesc);

    world.step(kStep);

    ASSERT_EQ(world.events().size(), 1u);
    const PhysicsEvent& e = world.events()[0];
    // Which body comes as a and which as b is left open, so the sum 11 + 22 is compared first, and
    // then each value is matched to its own handle.
    EXPECT_EQ(e.userA + e.userB, 33u);
    EXPECT_EQ(world.userValue(e.a), e.userA);
    EXPECT_EQ(world.userValue(e.b), e.userB);
}

struct TeleportCase {
    const char* name;
    MotionType motion;
};

class TeleportThroughZone : public ::testing::TestWithParam<TeleportCase> {};

TEST_P(TeleportThroughZone, TeleportInEntersAndTeleportOutExits) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({10, 0, 0}, 0.25f, GetParam().motion);
    desc.useGravity = false;
    const BodyId body = world.createBody(desc);
    EXPECT_TRUE(run(world, 3).empty());

    // From 10 away to well inside in one jump, with no path in between: the enter must come from
    // where the body is now.
    world.setPose(body, {{0.2f, 0, 0}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter, zone, body), 1);
    EXPECT_EQ(world.events().size(), 1u);
    // Staying inside is silent; the enter is not repeated in later steps.
    EXPECT_TRUE(run(world, 10).empty());

    world.setPose(body, {{0, 10, 0}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerExit, zone, body), 1);
    EXPECT_EQ(world.events().size(), 1u);
    EXPECT_TRUE(run(world, 3).empty());
}

INSTANTIATE_TEST_SUITE_P(Motions, TeleportThroughZone,
                         ::testing::Values(TeleportCase{"dynamic", MotionType::dynamicBody},
                                           TeleportCase{"kinematic", MotionType::kinematicBody}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, BodyAsleepInZoneStaysInsideUntilTeleportedOut) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId ball = world.createBody(desc);

    // Four seconds without gravity or contact let the ball fall asleep, which the next line makes
    // sure of, since otherwise the test would prove nothing about sleeping bodies.
    const auto settling = run(world, 200);
    ASSERT_TRUE(world.isSleeping(ball));
    EXPECT_EQ(settling.size(), 1u);  // the enter, and no exit while it sleeps

    // The ball is still asleep here, so the exit shows that the next step notices a sleeping body
    // that was moved.
    world.setPose(ball, {{5, 0, 0}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerExit, zone, ball), 1);
}

struct KinematicSwitchCase {
    const char* name;
    MotionType zoneMotion;
    // Lets the part fall asleep before its first switch, so the pair must also outlast a change of
    // motion type made at rest.
    bool asleepFirst;
};

class KinematicSwitchInZone : public ::testing::TestWithParam<KinematicSwitchCase> {};

// Changing a body between dynamic and kinematic must not look like leaving the zone and coming
// back. The part stays at the origin through three switches, and the steps after each of them must
// report nothing. With a kinematic zone the switch makes a pair of two kinematic bodies, which
// still counts as a trigger pair.
TEST_P(KinematicSwitchInZone, GivesNoExitOrEnterAndLaterTeleportGivesOneExit) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}, GetParam().zoneMotion));
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId part = world.createBody(desc);
    world.step(kStep);
    ASSERT_EQ(countEvents(world.events(), Type::triggerEnter, zone, part), 1);
    if (GetParam().asleepFirst) {
        run(world, 200);
        ASSERT_TRUE(world.isSleeping(part));
    }

    world.setKinematic(part, true);
    EXPECT_TRUE(run(world, 10).empty());
    world.setKinematic(part, false);
    EXPECT_TRUE(run(world, 10).empty());
    world.setKinematic(part, true);
    EXPECT_TRUE(run(world, 5).empty());

    // Teleported while kinematic. Five steps are gathered rather than one, so an exit reported
    // twice would show as well.
    world.setPose(part, {{0, 8, 0}});
    const auto events = run(world, 5);
    EXPECT_EQ(countEvents(events, Type::triggerExit, zone, part), 1);
    EXPECT_EQ(events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, KinematicSwitchInZone,
    ::testing::Values(KinematicSwitchCase{"staticZone", MotionType::staticBody, false},
                      KinematicSwitchCase{"staticZoneAsleep", MotionType::staticBody, true},
                      KinematicSwitchCase{"kinematicZone", MotionType::kinematicBody, false},
                      KinematicSwitchCase{"kinematicZoneAsleep", MotionType::kinematicBody, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways a body can leave a zone without moving, and whether it is still a body afterwards.
enum class Leave { disableBody, disableZone, detectionOff, freeze, destroyBody, destroyZone };

struct LeaveCase {
    const char* name;
    Leave how;
};

class LeavingZoneInPlace : public ::testing::TestWithParam<LeaveCase> {};

// Every way of leaving has to look the same from outside: touching turns false at once, the next
// step reports one exit, and later steps stay silent. Neither body changes its pose, so movement
// cannot be what ends the pair.
TEST_P(LeavingZoneInPlace, EndsThePairWithOneExitInTheNextStep) {
    PhysicsWorld world;
    BodyDesc zoneDesc = boxZone({0, 0, 0}, {1, 1, 1});
    zoneDesc.userValue = 1;
    const BodyId zone = world.createBody(zoneDesc);
    BodyDesc partDesc = sphereBody({0, 0, 0});
    partDesc.useGravity = false;
    partDesc.userValue = 2;
    const BodyId part = world.createBody(partDesc);
    world.step(kStep);
    ASSERT_TRUE(world.touching(zone, part));

    switch (GetParam().how) {
        case Leave::disableBody:
            world.setEnabled(part, false);
            break;
        case Leave::disableZone:
            world.setEnabled(zone, false);
            break;
        case Leave::detectionOff:
            world.setDetectCollisions(part, false);
            break;
        case Leave::freeze:
            // Two changes fall between the same two steps. Together they may still give just the
            // one exit, so the switch to kinematic must add no event of its own.
            world.setKinematic(part, true);
            world.setDetectCollisions(part, false);
            break;
        case Leave::destroyBody:
            world.destroyBody(part);
            break;
        case Leave::destroyZone:
            world.destroyBody(zone);
            break;
    }
    // Asked before the next step: the pair is already over here, although its exit has yet to be
    // reported. For a destroyed body the question is put with its old handle.
    EXPECT_FALSE(world.touching(zone, part));

    world.step(kStep);
    ASSERT_EQ(world.events().size(), 1u);
    const PhysicsEvent& exit = world.events()[0];
    EXPECT_EQ(exit.type, Type::triggerExit);
    EXPECT_TRUE(exit.involves(zone) && exit.involves(part));
    // Handles of destroyed bodies are reported as invalid, with their user values kept.
    EXPECT_EQ(exit.userA + exit.userB, 3u);
    EXPECT_TRUE(run(world, 5).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingZoneInPlace,
                         ::testing::Values(LeaveCase{"disableBody", Leave::disableBody},
                                           LeaveCase{"disableZone", Leave::disableZone},
                                           LeaveCase{"detectionOff", Leave::detectionOff},
                                           LeaveCase{"freeze", Leave::freeze},
                                           LeaveCase{"destroyBody", Leave::destroyBody},
                                           LeaveCase{"destroyZone", Leave::destroyZone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, DisabledBodyReenabledInZoneEntersAgain) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId part = world.createBody(desc);
    world.step(kStep);

    world.setEnabled(part, false);
    // This step uses up the exit. Without it the body would be off and on again between two steps,
    // which is a different case from the one tested here.
    world.step(kStep);
    world.setEnabled(part, true);
    world.step(kStep);

    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter, zone, part), 1);
    // Counts the last step alone, so the first enter and the exit are not in it.
    EXPECT_EQ(world.events().size(), 1u);
}

TEST(TriggerEvents, DestroyedBodyIsReportedInvalidInItsExit) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId part = world.createBody(desc);
    world.step(kStep);

    world.destroyBody(part);
    // A new body may take the freed slot before the next step; the exit must still name
    // the old one, and the newcomer must enter on its own.
    const BodyId newcomer = world.createBody(desc);
    // One step reports both changes, and the checks below fix their order: the old body's exit
    // first, then the newcomer's enter.
    world.step(kStep);

    ASSERT_EQ(world.events().size(), 2u);
    EXPECT_EQ(world.events()[0].type, Type::triggerExit);
    // The event still answers to the old handle although isValid denies it, so a listener can tell
    // which body has gone.
    EXPECT_TRUE(world.events()[0].involves(part));
    EXPECT_FALSE(world.isValid(part));
    EXPECT_TRUE(world.isValid(zone));
    EXPECT_EQ(world.events()[1].type, Type::triggerEnter);
    EXPECT_TRUE(world.events()[1].involves(newcomer));
}

struct PairRuleCase {
    const char* name;
    MotionType zone;
    MotionType body;
    bool reported;
};

class TriggerPairRule : public ::testing::TestWithParam<PairRuleCase> {};

TEST_P(TriggerPairRule, NeedsOneNonStaticBody) {
    PhysicsWorld world;
    // Zone and body overlap from the start, so the two motion types alone decide whether there is
    // an event.
    world.createBody(boxZone({0, 0, 0}, {1, 1, 1}, GetParam().zone));
    BodyDesc desc = sphereBody({0, 0, 0}, 0.25f, GetParam().body);
    desc.useGravity = false;
    world.createBody(desc);

    world.step(kStep);

    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter), GetParam().reported ? 1 : 0);
}

// Two static bodies are the one silent pair here. A kinematic body on either side is enough, even
// against another kinematic one.
INSTANTIATE_TEST_SUITE_P(
    Motions, TriggerPairRule,
    ::testing::Values(
        PairRuleCase{"staticStatic", MotionType::staticBody, MotionType::staticBody, false},
        PairRuleCase{"staticKinematic", MotionType::staticBody, MotionType::kinematicBody, true},
        PairRuleCase{"kinematicStatic", MotionType::kinematicBody, MotionType::staticBody, true},
        PairRuleCase{"kinematicKinematic", MotionType::kinematicBody, MotionType::kinematicBody,
                     true},
        PairRuleCase{"staticDynamic", MotionType::staticBody, MotionType::dynamicBody, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, BodyWithoutCollisionDetectionNeverEnters) {
    PhysicsWorld world;
    world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({5, 0, 0}, 0.25f, MotionType::kinematicBody);
    desc.detectCollisions = false;
    const BodyId frozen = world.createBody(desc);

    // Placed right in the zone, the body must stay unnoticed as long as its detection is off.
    world.setPose(frozen, {{0, 0, 0}});
    EXPECT_TRUE(run(world, 3).empty());
    // Turning detection on is enough for an enter; the body does not have to move again.
    world.setDetectCollisions(frozen, true);
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter), 1);
}

TEST(TriggerEvents, BodyOfTwoShapesEntersOnce) {
    PhysicsWorld world;
    // Half width 2 along x, so both spheres, centred at -1 and 1 with radius 0.3, lie inside at
    // the same time.
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {2, 1, 1}));
    BodyDesc desc;
    desc.useGravity = false;
    desc.shapes = {ShapeDesc{SphereShape{0.3f}, {-1, 0, 0}},
                   ShapeDesc{SphereShape{0.3f}, {1, 0, 0}}};
    const BodyId dumbbell = world.createBody(desc);

    // Events belong to bodies, not to shapes. Five steps would also show a second enter that came
    // late for the other sphere.
    const auto events = run(world, 5);

    EXPECT_EQ(countEvents(events, Type::triggerEnter, zone, dumbbell), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST(TriggerEvents, LayerMatrixDecidesWhetherAZoneSeesABody) {
    PhysicsWorld world;
    BodyDesc zoneDesc = boxZone({0, 0, 0}, {1, 1, 1});
    zoneDesc.layer = 8;
    const BodyId zone = world.createBody(zoneDesc);
    BodyDesc partDesc = sphereBody({0, 0, 0});
    partDesc.useGravity = false;
    partDesc.layer = 9;
    const BodyId part = world.createBody(partDesc);

    // Set as (9, 8) and read back as (8, 9): the rule holds for the pair of layers in either
    // order.
    world.setLayersCollide(9, 8, false);
    EXPECT_FALSE(world.layersCollide(8, 9));
    EXPECT_TRUE(run(world, 3).empty());

    // The bodies have overlapped all along, so the next step must apply the new rule to a pair
    // that has not moved.
    world.setLayersCollide(8, 9, true);
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter, zone, part), 1);

    // Moving the body to a layer the zone ignores ends the pair.
    world.setLayersCollide(8, 10, false);
    // The rule for layers 8 and 10 is already set, so this change of layer is what ends the pair,
    // with the part still in the middle of the zone.
    world.setLayer(part, 10);
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerExit, zone, part), 1);
}

struct SurfaceCase {
    const char* name;
    ShapeDesc shape;
    float halfWidth;  // of the shape along x
    float gap;        // between the shape and the zone's face; negative overlaps
    bool inside;
};

class ZoneSurface : public ::testing::TestWithParam<SurfaceCase> {};

// Puts a shape within 0.005 of the zone's face on either side, so a test by padded bounds or with
// an added margin would report the shapes just outside too.
TEST_P(ZoneSurface, CountsOnlyRealOverlap) {
    PhysicsWorld world;
    world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc;
    desc.shapes = {GetParam().shape};
    desc.useGravity = false;
    // The zone's face is at x 1. For sphereJustInside the centre is at 1 + 0.25 - 0.005 = 1.245,
    // and the sphere reaches back to 0.995. The offsets in y and z keep the shape off the middle
    // of the face but still opposite it.
    desc.pose.position = {1.0f + GetParam().halfWidth + GetParam().gap, 0.3f, 0.2f};
    world.createBody(desc);

    world.step(kStep);

    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter), GetParam().inside ? 1 : 0);
}

// The last case puts the capsule's centre at x 1 + 0.2 - 1.5 = -0.3, where it lies wholly within
// the zone and crosses none of its faces; that must count as overlap too.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ZoneSurface,
    ::testing::Values(
        SurfaceCase{"sphereJustOutside", ShapeDesc{SphereShape{0.25f}}, 0.25f, 0.005f, false},
        SurfaceCase{"sphereJustInside", ShapeDesc{SphereShape{0.25f}}, 0.25f, -0.005f, true},
        SurfaceCase{"capsuleJustOutside", ShapeDesc{CapsuleShape{0.2f, 1.0f, Axis::x}}, 0.5f,
                    0.005f, false},
        SurfaceCase{"capsuleJustInside", ShapeDesc{CapsuleShape{0.2f, 1.0f, Axis::x}}, 0.5f,
                    -0.005f, true},
        SurfaceCase{"boxJustOutside", ShapeDesc{BoxShape{{0.3f, 0.3f, 0.3f}}}, 0.3f, 0.005f, false},
        SurfaceCase{"boxJustInside", ShapeDesc{BoxShape{{0.3f, 0.3f, 0.3f}}}, 0.3f, -0.005f, true},
        SurfaceCase{"deepInside", ShapeDesc{CapsuleShape{0.2f, 1.0f, Axis::y}}, 0.2f, -1.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pm::platform

namespace pm::platform {
namespace {

// A static zone that code slides a little every step (as the sheets are) meets a body on the
// very step its box reaches it, and parts from it on the step it has passed, in either order
// of approach, whatever room the broadphase gives it.
TEST(TriggerEvents, ASlidingStaticZoneMeetsAndLeavesABodyOnTheExactSteps) {
    struct Case {
        const char* name;
        float step;  // how far the zone slides each step, along x
    };
    // The sign gives the direction: a positive step starts at x -3 and a negative one at x 3, so
    // each zone slides towards the box and out on its far side.
    const Case cases[] = {{"small steps", 0.013f}, {"larger steps", 0.11f}, {"backwards", -0.07f}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        // Zone half size 0.5, box half size 0.25: they overlap while |x| < 0.75.
        const float start = c.step > 0 ? -3.0f : 3.0f;
        const BodyId zone = world.createBody(boxZone({start, 0, 0}, {0.5f, 0.5f, 0.5f}));
        const BodyId box = world.createBody(
            boxBody({0, 0, 0}, {0.25f, 0.25f, 0.25f}, MotionType::kinematicBody));
        int entered = -1, left = -1;
        // Enough steps to cover 6 units, for example 54 steps of 0.11, which take the zone from x
        // -3 to 2.94, well clear of the box.
        for (int i = 1; i <= static_cast<int>(6.0f / std::abs(c.step)); ++i) {
            const float x = start + c.step * static_cast<float>(i);
            world.setPose(zone, Pose{{x, 0, 0}, glm::quat(1, 0, 0, 0)});
            world.step(kStep);
            // Read step by step, as the number of the step is what is tested and run would lose
            // it. A repeated enter or exit would overwrite the number and fail the comparison, and
            // one that never comes leaves -1.
            for (const PhysicsEvent& e : world.events()) {
                if (!e.involves(zone) || !e.involves(box)) continue;
                if (e.type == PhysicsEventType::triggerEnter) entered = i;
                if (e.type == PhysicsEventType::triggerExit) left = i;
            }
        }
        // Finds the first step whose position satisfies the condition, using the same formula as
        // the loop above so that both round alike. The search has no upper limit: a new case must
        // land within 0.75 of the box at least once. Steps of 2 from x -3 would go from -1 to 1
        // and never end it.
        auto stepWhere = [&](auto inside) {
            for (int i = 1;; ++i) {
                if (inside(start + c.step * static_cast<float>(i))) return i;
            }
        };
        const int expectEnter = stepWhere([](float x) { return std::abs(x) <= 0.75f; });
        // The last step inside is the one whose successor is outside. With steps of 0.11 the zone
        // is first inside at step 21 (x -0.69) and last at step 34 (x 0.74), so the exit is due in
        // step 35.
        const int lastInside = stepWhere([&](float x) {
            return std::abs(x) <= 0.75f && std::abs(x + c.step) > 0.75f;
        });
        EXPECT_EQ(entered, expectEnter) << c.name;
        EXPECT_EQ(left, lastInside + 1) << c.name;
    }
}

}  // namespace
}  // namespace pm::platform
