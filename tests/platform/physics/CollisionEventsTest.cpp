/*
 * Plays small scenes in a PhysicsWorld and checks which touch events come out of them, and for
 * which pair. Each test builds its own world, steps it and looks at the events. run hands back the
 * events of all its steps together, while world.events() is read after a single step for that
 * step's events alone. A change made between steps, such as a new pose or motion type, shows in
 * the events of the step after it, so that step has to come before the check.
 */
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;
using Type = PhysicsEventType;

TEST(CollisionEvents, BallLandingOnFloorEntersOnceAndStaysWhileResting) {
    PhysicsWorld world;
    const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId ball = world.createBody(sphereBody({0, 2, 0}, 0.25f));

    const auto events = run(world, 300);

    EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, ball), 1);
    EXPECT_EQ(countEvents(events, Type::collisionExit, floor, ball), 0);
    EXPECT_NEAR(world.pose(ball).position.y, 0.25f, 0.02f);
    const PhysicsEvent& enter = events.front();
    // The normal on b points towards a: up out of the floor, or down out of the ball.
    const float up = enter.b == floor ? 1.0f : -1.0f;
    EXPECT_NEAR(enter.normal.y, up, 1e-3f);
    EXPECT_NEAR(enter.point.y, 0.0f, 0.05f);

    world.setPose(ball, {{0, 3, 0}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::collisionExit, floor, ball), 1);
}

TEST(CollisionEvents, PileOfBoxesSettlesWithoutFlicker) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    // Each box starts 0.05 above what is under it: the first has its underside at 0.3 - 0.25 =
    // 0.05, the second at 0.85 - 0.25 = 0.6 over a top at 0.55. The pile therefore has to land
    // before it can rest.
    for (int i = 0; i < 4; ++i) {
        world.createBody(
            boxBody({0, 0.3f + 0.55f * i, 0}, {0.25f, 0.25f, 0.25f}, MotionType::dynamicBody));
    }
    run(world, 100);  // let the stack settle

    const auto events = run(world, 200);

    EXPECT_TRUE(events.empty());
    // One pair of the floor and the lowest box, and three of neighbouring boxes. No events alone
    // would also fit a pile that had already fallen apart.
    EXPECT_EQ(world.touchingPairs(), 4u);
}

// Balls drop onto the floor and are lifted off it again; of each pair only the reporting
// bodies' touches are told, and a ball that begins to report while lying there hears no enter
// for the touch it is already in, but hears it end.
TEST(CollisionEvents, OnlyPairsWithAReportingBodyAreTold) {
    PhysicsWorld world;
    BodyDesc floorDesc = boxBody({0, -0.5f, 0}, {5, 0.5f, 5});
    floorDesc.reportsCollisions = false;
    const BodyId floor = world.createBody(floorDesc);
    const BodyId told = world.createBody(sphereBody({-2, 1, 0}, 0.25f));
    BodyDesc quietDesc = sphereBody({2, 1, 0}, 0.25f);
    quietDesc.reportsCollisions = false;
    const BodyId quiet = world.createBody(quietDesc);

    auto events = run(world, 150);
    EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, told), 1);
    // The quiet ball has landed too by now, but a touch in which neither body reports makes no
    // event and does not count for touching().
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(world.touching(floor, told));
    EXPECT_FALSE(world.touching(floor, quiet));

    world.setReportsCollisions(quiet, true);
    events = run(world, 20);
    // The touch is taken over as one already going on, so touching() turns true without an enter.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(world.touching(floor, quiet));

    world.setPose(quiet, {{2, 3, 0}});
    world.setPose(told, {{-2, 3, 0}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::collisionExit, floor, quiet), 1);
    EXPECT_EQ(countEvents(world.events(), Type::collisionExit, floor, told), 1);
    EXPECT_EQ(world.events().size(), 2u);

    // Landing again, it is told like any other.
    events = run(world, 150);
    EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, quiet), 1);
    EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, told), 1);
}

TEST(CollisionEvents, KinematicBodyOnStaticFloorReportsNothing) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    // Its centre lies on the floor's top face, so it reaches 0.5 deep into the floor: the silence
    // comes from the two motion types, not from a gap.
    world.createBody(sphereBody({0, 0, 0}, 0.5f, MotionType::kinematicBody));

    EXPECT_TRUE(run(world, 5).empty());
}

TEST(CollisionEvents, KinematicBodyPushesDynamicOne) {
    PhysicsWorld world;
    BodyDesc pusherDesc = boxBody({-1, 0, 0}, {0.5f, 0.5f, 0.5f}, MotionType::kinematicBody);
    const BodyId pusher = world.createBody(pusherDesc);
    BodyDesc ballDesc = sphereBody({0.3f, 0, 0}, 0.25f);
    ballDesc.useGravity = false;
    const BodyId ball = world.createBody(ballDesc);

    std::vector<PhysicsEvent> events;
    // The pusher's front face goes from -0.5 to 0.5 by 0.05 a step and comes level with the ball's
    // near side, at 0.05, in step 11. A new target is set before each step, so the events are
    // gathered by hand.
    for (int i = 1; i <= 20; ++i) {
        world.moveKinematic(pusher, {{-1.0f + 0.05f * i, 0, 0}});
        world.step(kStep);
        events.insert(events.end(), world.events().begin(), world.events().end());
    }

    EXPECT_EQ(countEvents(events, Type::collisionEnter, pusher, ball), 1);
    // The face ends at 0.5 and the ball's radius is 0.25, so a centre beyond 0.75 was pushed ahead
    // and not run through.
    EXPECT_GT(world.pose(ball).position.x, 0.75f);
    EXPECT_NEAR(world.pose(pusher).position.x, 0.0f, 1e-5f);
}

TEST(CollisionEvents, SolidBodiesOnLayersThatDoNotMeetPassThrough) {
    PhysicsWorld world;
    BodyDesc floorDesc = boxBody({0, -0.5f, 0}, {5, 0.5f, 5});
    floorDesc.layer = 3;
    world.createBody(floorDesc);
    BodyDesc ballDesc = sphereBody({0, 1, 0});
    ballDesc.layer = 4;
    const BodyId ball = world.createBody(ballDesc);
    world.setLayersCollide(3, 4, false);

    EXPECT_TRUE(run(world, 50).empty());
    EXPECT_LT(world.pose(ball).position.y, -1.0f);
}

TEST(CollisionEvents, BodyWithDetectionOffFallsThroughTheFloor) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    BodyDesc ballDesc = sphereBody({0, 1, 0});
    ballDesc.detectCollisions = false;
    const BodyId ball = world.createBody(ballDesc);

    EXPECT_TRUE(run(world, 50).empty());
    EXPECT_LT(world.pose(ball).position.y, -1.0f);
}

TEST(CollisionEvents, SleepingBodyFallsWhenItsSupportIsFrozen) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId lower =
        world.createBody(boxBody({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, MotionType::dynamicBody));
    const BodyId upper =
        world.createBody(boxBody({0, 1.5f, 0}, {0.3f, 0.3f, 0.3f}, MotionType::dynamicBody));
    run(world, 250);
    // If the box were still awake, its fall below would prove nothing about waking.
    ASSERT_TRUE(world.isSleeping(upper));

    // Frozen parts no longer hold up what lies on them.
    world.setKinematic(lower, true);
    // Being kinematic alone would leave the lower box a support; it is the end of detection that
    // takes it away. The upper box then drops from about 1.3, its half height over the lower one's
    // top, to 0.3 on the floor.
    world.setDetectCollisions(lower, false);
    run(world, 50);

    EXPECT_NEAR(world.pose(upper).position.y, 0.3f, 0.05f);
}

TEST(CollisionEvents, BodyMadeKinematicOnTheFloorEndsItsContact) {
    PhysicsWorld world;
    const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId ball = world.createBody(sphereBody({0, 0.25f, 0}));
    const BodyId other = world.createBody(sphereBody({0, 0.75f, 0}));
    run(world, 20);
    ASSERT_TRUE(world.touching(floor, ball));
    ASSERT_TRUE(world.touching(ball, other));

    world.setKinematic(ball, true);
    world.step(kStep);

    // A kinematic body meets no static one, but still holds up a dynamic one.
    EXPECT_EQ(countEvents(world.events(), Type::collisionExit, floor, ball), 1);
    // The single event also shows that the pair of balls carried on: neither an exit nor a second
    // enter was told for it.
    EXPECT_EQ(world.events().size(), 1u);
    EXPECT_TRUE(world.touching(ball, other));
}

TEST(CollisionEvents, BodyMadeStaticInAStaticZoneLeavesIt) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 0}, {1, 1, 1}));
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.useGravity = false;
    const BodyId part = world.createBody(desc);
    // The part must be in the zone for a step first, or there would be no touch to end.
    world.step(kStep);

    world.setMotion(part, MotionType::staticBody);
    world.step(kStep);

    EXPECT_EQ(countEvents(world.events(), Type::triggerExit, zone, part), 1);
    world.setMotion(part, MotionType::dynamicBody);
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerEnter, zone, part), 1);
}

}  // namespace
}  // namespace pm::platform
