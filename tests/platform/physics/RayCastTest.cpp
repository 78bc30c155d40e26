/*
 * Checks which body a ray reports and where: the layer, trigger and detection rules that admit a
 * body, the choice of the nearest one, the ray's reach, and whether moved bodies are found at
 * their new place. Each test fills a world of its own with boxes of half size 1, so a box centred
 * at z 10 shows a ray from the origin its face at z 9. Apart from the test of creeping bodies none
 * of them steps the world, so creating, moving or disabling a body must show in the very next
 * cast.
 */
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

struct MaskCase {
    const char* name;
    int layer;
    LayerMask mask;
    bool hit;
};

class RayLayerMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RayLayerMask, HitsOnlyBodiesOnChosenLayers) {
    PhysicsWorld world;
    BodyDesc desc = boxBody({0, 0, 10}, {1, 1, 1});
    desc.layer = GetParam().layer;
    world.createBody(desc);

    // The box's face is 9 away and the reach is 100, so the mask alone decides between hit and
    // miss.
    const auto hit = world.rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, GetParam().mask);

    EXPECT_EQ(hit.has_value(), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RayLayerMask,
    ::testing::Values(MaskCase{"defaultLayer", 0, kDefaultRaycastLayers, true},
                      MaskCase{"ignoreRaycastSkippedByDefault", 2, kDefaultRaycastLayers, false},
                      MaskCase{"ignoreRaycastAskedFor", 2, layerBit(2), true},
                      MaskCase{"layer5InDefault", 5, kDefaultRaycastLayers, true},
                      MaskCase{"layer5NotInCustomMask", 5, layerBit(3) | layerBit(7), false},
                      MaskCase{"layer5InCustomMask", 5, layerBit(5) | layerBit(7), true},
                      MaskCase{"layer31", 31, layerBit(31), true},
                      MaskCase{"emptyMask", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RayCast, ReportsNearestHitWithPointNormalAndDistance) {
    PhysicsWorld world;
    BodyDesc farDesc = boxBody({0, 0, 20}, {1, 1, 1});
    farDesc.userValue = 1;
    // Created before the nearer box, so an answer that simply took the first body would fail.
    world.createBody(farDesc);
    BodyDesc nearDesc = boxBody({0.5f, 0, 10}, {1, 1, 1});
    nearDesc.userValue = 2;
    const BodyId nearBox = world.createBody(nearDesc);

    // The direction has length 3, yet the distance below must be 9 in world units; counted in
    // lengths of the direction it would be 3.
    const auto hit = world.rayCast({0, 0, 0}, {0, 0, 3});

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nearBox);
    EXPECT_EQ(hit->userValue, 2u);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST(RayCast, StopsAtMaxDistanceAndGoesFarWithout) {
    PhysicsWorld world;
    world.createBody(boxBody({0, 0, 0}, {1, 1, 1}));
    world.createBody(boxBody({0, 0, 5000}, {1, 1, 1}));

    // The far box's face is at z 4999, 999 from the start, so a reach of 998 ends one unit short
    // of it.
    EXPECT_FALSE(world.rayCast({0, 0, 4000}, {0, 0, 1}, 998.0f));
    // Both boxes lie behind this ray, which must not find them backwards however far it reaches.
    const auto far = world.rayCast({0, 0, -1000}, {0, 0, -1});
    EXPECT_FALSE(far);
    const auto along = world.rayCast({0, 0, 4000}, {0, 0, 1});
    ASSERT_TRUE(along);
    // Precise even though the ray is unbounded.
    EXPECT_NEAR(along->distance, 999.0f, 1e-2f);
}

TEST(RayCast, TriggersAreHitUnlessIgnored) {
    PhysicsWorld world;
    const BodyId zone = world.createBody(boxZone({0, 0, 5}, {1, 1, 1}));
    const BodyId wall = world.createBody(boxBody({0, 0, 10}, {1, 1, 1}));

    // With the default arguments a trigger counts as a hit, and the zone's face at z 4 comes
    // before the wall's at z 9.
    const auto withTriggers = world.rayCast({0, 0, 0}, {0, 0, 1});
    const auto withoutTriggers =
        world.rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastLayers, TriggerHits::ignore);

    ASSERT_TRUE(withTriggers && withoutTriggers);
    EXPECT_EQ(withTriggers->body, zone);
    EXPECT_EQ(withoutTriggers->body, wall);
}

TEST(RayCast, DisabledBodiesAreMissedButBodiesWithoutDetectionAreHit) {
    PhysicsWorld world;
    const BodyId disabled = world.createBody(boxBody({0, 0, 5}, {1, 1, 1}));
    // The disabled box stands in front of the other, so the ray has to pass through it to reach
    // the frozen one.
    world.setEnabled(disabled, false);
    BodyDesc frozenDesc = boxBody({0, 0, 10}, {1, 1, 1}, MotionType::kinematicBody);
    frozenDesc.detectCollisions = false;
    const BodyId frozen = world.createBody(frozenDesc);

    const auto hit = world.rayCast({0, 0, 0}, {0, 0, 1});

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, frozen);
}

TEST(RayCast, FindsBodiesWhereTheyWereMovedTo) {
    PhysicsWorld world;
    const BodyId wall = world.createBody(boxBody({0, 0, 10}, {1, 1, 1}));
    BodyDesc frozenDesc = boxBody({0, 0, 10}, {1, 1, 1}, MotionType::kinematicBody);
    frozenDesc.detectCollisions = false;
    const BodyId frozen = world.createBody(frozenDesc);

    // Both boxes start in the same place and are set 20 to either side, with no step before the
    // casts.
    world.setPose(wall, {{20, 0, 10}});
    world.setPose(frozen, {{-20, 0, 10}});

    const auto atWall = world.rayCast({20, 0, 0}, {0, 0, 1});
    const auto atFrozen = world.rayCast({-20, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(atWall);
    ASSERT_TRUE(atFrozen);
    EXPECT_EQ(atWall->body, wall);
    EXPECT_EQ(atFrozen->body, frozen);
    // Nothing may still be found at the place both boxes left.
    EXPECT_FALSE(world.rayCast({0, 0, 0}, {0, 0, 1}));
}

TEST(RayCast, FindsBodiesThatCreptAwayALittleEachStep) {
    // Each move stays within the room the broadphase gave the body at its last filing, many
    // moves together take it far outside.
    struct Case {
        const char* name;
        MotionType motion;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*move)(PhysicsWorld&, BodyId, const Pose&);
    };
    const Case cases[] = {
        {"placed", MotionType::staticBody,
         [](PhysicsWorld& w, BodyId b, const Pose& p) { w.setPose(b, p); }},
        {"moved by the step", MotionType::kinematicBody,
         [](PhysicsWorld& w, BodyId b, const Pose& p) { w.moveKinematic(b, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        world.createBody(boxBody({0, 0, 30}, {1, 1, 1}));  // a wall behind, far off
        const BodyId crate = world.createBody(boxBody({0, 0, 10}, {1, 1, 1}, c.motion));
        // 200 moves of 0.03 bring the crate from x 0 to x 6, far beyond its own half width of 1.
        for (int i = 1; i <= 200; ++i) {
            c.move(world, crate, {{0.03f * i, 0, 10}});
            world.step(kStep);
        }
        const auto there = world.rayCast({6, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(there);
        EXPECT_EQ(there->body, crate);
        // The wall at z 30 gives this ray something to hit, so the check is that the crate no
        // longer stands in front of it at its old place.
        const auto before = world.rayCast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(before);
        EXPECT_NE(before->body, crate);
    }
}

TEST(RayCast, DegenerateRaysHitNothing) {
    PhysicsWorld world;
    world.createBody(boxBody({0, 0, 0}, {1, 1, 1}));

    // The box lies straight ahead of the first two rays, 4 away along z, so they miss because of
    // the zero direction and the zero reach. The third is cast in a world with no bodies.
    EXPECT_FALSE(world.rayCast({0, 0, -5}, {0, 0, 0}));
    EXPECT_FALSE(world.rayCast({0, 0, -5}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(PhysicsWorld().rayCast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace pm::platform
