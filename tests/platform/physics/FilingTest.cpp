// Bodies change how they take part (enabled, motion, layer, detection) in place, without
// leaving Bullet's world; whatever the path, they must meet exactly what they should.
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;
using Type = PhysicsEventType;

TEST(Filing, ADisabledBodyStaysPutMeetsNothingAndComesBackWhereItWasLeft) {
    PhysicsWorld world;
    const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId lower = world.createBody(sphereBody({0, 0.5f, 0}, 0.5f));
    const BodyId upper = world.createBody(sphereBody({0, 1.5f, 0}, 0.5f));
    run(world, 200);
    ASSERT_TRUE(world.touching(lower, upper));

    world.setEnabled(lower, false);
    const auto events = run(world, 100);
    EXPECT_EQ(countEvents(events, Type::collisionExit, lower, upper), 1);
    EXPECT_EQ(countEvents(events, Type::collisionExit, floor, lower), 1);
    // Out of play: not moved by gravity, not holding up the ball above, not hit by rays.
    EXPECT_NEAR(world.pose(lower).position.y, 0.5f, 0.01f);
    EXPECT_NEAR(world.pose(upper).position.y, 0.5f, 0.02f);
    const auto hit = world.rayCast({0, 0.9f, 3}, {0, 0, -1}, 10.0f, LayerMask(~0u));
    EXPECT_TRUE(!hit || hit->body != lower);

    // Placed while out of play, it comes back there and meets the floor again.
    world.setPose(lower, {{2, 0.5f, 0}});
    world.setEnabled(lower, true);
    const auto again = run(world, 100);
    EXPECT_EQ(countEvents(again, Type::collisionEnter, floor, lower), 1);
    EXPECT_EQ(countEvents(again, Type::collisionEnter, lower, upper), 0);
    EXPECT_NEAR(world.pose(lower).position.x, 2.0f, 0.01f);
    EXPECT_NEAR(world.pose(lower).position.y, 0.5f, 0.02f);
}

TEST(Filing, AKinematicBodyStandingStillFallsAsleepWithWhatRestsOnItAndAMoveWakesBoth) {
    PhysicsWorld world;
    const BodyId tray =
        world.createBody(boxBody({0, -0.5f, 0}, {3, 0.5f, 3}, MotionType::kinematicBody));
    const BodyId crate =
        world.createBody(boxBody({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f}, MotionType::dynamicBody));
    run(world, 300);
    EXPECT_TRUE(world.isSleeping(crate));

    for (int i = 1; i <= 25; ++i) {
        world.moveKinematic(tray, {{0.04f * i, -0.5f, 0}});
        world.step(kStep);
    }
    EXPECT_FALSE(world.isSleeping(crate));
    EXPECT_GT(world.pose(crate).position.x, 0.3f);  // carried along by friction
    EXPECT_TRUE(world.touching(tray, crate));
}

TEST(Filing, ASheetMovedIntoABladeThatStoodStillAndFellAsleepIsSeen) {
    // Both at rest by themselves: the placed one must still be looked at.
    PhysicsWorld world;
    BodyDesc bladeDesc = boxZone({0, 0, 0}, {2, 0.1f, 0.1f}, MotionType::kinematicBody);
    const BodyId blade = world.createBody(bladeDesc);
    const BodyId sheet = world.createBody(boxZone({0, 0, 3}, {0.5f, 0.5f, 0.5f}));
    run(world, 200);
    for (int i = 1; i <= 30; ++i) {
        world.setPose(sheet, {{0, 0, 3.0f - 0.1f * i}});
        world.step(kStep);
        if (world.touching(blade, sheet)) break;
    }
    EXPECT_TRUE(world.touching(blade, sheet));
    world.setPose(sheet, {{0, 0, -3}});
    world.step(kStep);
    EXPECT_EQ(countEvents(world.events(), Type::triggerExit, blade, sheet), 1);
}

TEST(Filing, ChangesMadeInPlaceFindTheirNewPairs) {
    struct Case {
        const char* name;
        void (*prepare)(PhysicsWorld&, BodyId ball);
        void (*change)(PhysicsWorld&, BodyId ball);
        bool inZoneBefore;  // a kinematic body is seen by a zone; one meeting nothing is not
    };
    const Case cases[] = {
        {"kinematic to dynamic", [](PhysicsWorld& w, BodyId b) { w.setKinematic(b, true); },
         [](PhysicsWorld& w, BodyId b) { w.setKinematic(b, false); }, true},
        {"detection back on",
         [](PhysicsWorld& w, BodyId b) {
             w.setKinematic(b, true);
             w.setDetectCollisions(b, false);
         },
         [](PhysicsWorld& w, BodyId b) {
             w.setDetectCollisions(b, true);
             w.setKinematic(b, false);
         },
         false},
        {"onto a layer that meets the floor",
         [](PhysicsWorld& w, BodyId b) {
             w.setLayer(b, 5);
             w.setKinematic(b, true);
         },
         [](PhysicsWorld& w, BodyId b) {
             w.setKinematic(b, false);
             w.setLayer(b, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        world.setLayersCollide(0, 5, false);
        const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {5, 0.5f, 5}));
        const BodyId zone = world.createBody(boxZone({0, 0.5f, 0}, {2, 1, 2}));
        const BodyId ball = world.createBody(sphereBody({0, 0.3f, 0}));
        c.prepare(world, ball);
        run(world, 5);
        ASSERT_FALSE(world.touching(floor, ball));
        ASSERT_EQ(world.touching(zone, ball), c.inZoneBefore);

        c.change(world, ball);
        const auto events = run(world, 60);
        EXPECT_EQ(countEvents(events, Type::collisionEnter, floor, ball), 1);
        EXPECT_EQ(countEvents(events, Type::triggerEnter, zone, ball), c.inZoneBefore ? 0 : 1);
        EXPECT_TRUE(world.touching(zone, ball));
        EXPECT_NEAR(world.pose(ball).position.y, 0.25f, 0.02f);  // resting on the floor
    }
}

TEST(Filing, APlatformMovedFarWhileItMetNothingHoldsWhatFallsOnItOnceBack) {
    // Moved while meeting nothing, as the parts riding out in a truck are: once it meets
    // others again it must be found where it now is, though nothing in a step moves it.
    struct Case {
        const char* name;
        MotionType motion;
        void (*off)(PhysicsWorld&, BodyId);
        void (*on)(PhysicsWorld&, BodyId);
    };
    const Case cases[] = {
        {"static, disabled", MotionType::staticBody,
         [](PhysicsWorld& w, BodyId b) { w.setEnabled(b, false); },
         [](PhysicsWorld& w, BodyId b) { w.setEnabled(b, true); }},
        {"kinematic, detecting nothing", MotionType::kinematicBody,
         [](PhysicsWorld& w, BodyId b) { w.setDetectCollisions(b, false); },
         [](PhysicsWorld& w, BodyId b) { w.setDetectCollisions(b, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId platform = world.createBody(boxBody({0, 0, 0}, {1, 0.25f, 1}, c.motion));
        c.off(world, platform);
        world.step(kStep);
        for (int i = 1; i <= 30; ++i) {
            world.setPose(platform, {{0.5f * i, 0, 0}});
            world.step(kStep);
        }
        c.on(world, platform);
        const BodyId ball = world.createBody(sphereBody({15, 2, 0}, 0.5f));
        const auto events = run(world, 120);
        EXPECT_EQ(countEvents(events, Type::collisionEnter, platform, ball), 1);
        EXPECT_TRUE(world.touching(platform, ball));
        EXPECT_NEAR(world.pose(ball).position.y, 0.75f, 0.02f);
    }
}

TEST(Filing, MoreBodiesThanTheBroadphaseFirstHoldsAllStillMeetTheFloor) {
    PhysicsWorld world;
    const BodyId floor = world.createBody(boxBody({0, -0.5f, 0}, {40, 0.5f, 40}));
    std::vector<BodyId> balls;
    for (int x = 0; x < 40; ++x) {
        for (int z = 0; z < 40; ++z) {
            balls.push_back(
                world.createBody(sphereBody({x * 2.0f - 39.0f, 0.5f, z * 2.0f - 39.0f})));
        }
    }
    // A few go away and come back while the broadphase grows under them.
    for (int i = 0; i < 40; ++i) world.setEnabled(balls[i * 37], false);
    for (int i = 0; i < 40; ++i) world.setEnabled(balls[i * 37], true);
    const auto events = run(world, 60);
    EXPECT_EQ(countEvents(events, Type::collisionEnter), static_cast<int>(balls.size()));
    for (BodyId ball : balls) {
        EXPECT_TRUE(world.touching(floor, ball));
        EXPECT_NEAR(world.pose(ball).position.y, 0.25f, 0.02f);
    }
}

}  // namespace
}  // namespace pm::platform
