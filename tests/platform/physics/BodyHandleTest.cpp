/*
 * Checks that a BodyId refers to one particular body and not just to a slot in the world. Once a
 * body is destroyed, its handle stays invalid even when the slot is reused, and calls made through
 * it change nothing. The remaining tests read settings back after changing them and enable a body
 * that was created disabled.
 */
#include <gtest/gtest.h>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

TEST(BodyHandle, DefaultHandleIsEmptyAndBitsRoundTrip) {
    EXPECT_TRUE(BodyId{}.empty());
    // Zero bits stand for the empty handle, so a filled one such as {7, 3} must never pack to
    // zero.
    EXPECT_EQ(BodyId{}.toBits(), 0u);
    const BodyId id{7, 3};
    EXPECT_NE(id.toBits(), 0u);
    EXPECT_EQ(BodyId::fromBits(id.toBits()), id);
}

TEST(BodyHandle, DestroyedBodyIsGoneAndItsHandleStaysInvalidAfterSlotReuse) {
    PhysicsWorld world;
    BodyDesc desc = sphereBody({1, 2, 3});
    desc.userValue = 5;
    const BodyId first = world.createBody(desc);
    world.destroyBody(first);
    const BodyId second = world.createBody(sphereBody({0, 0, 0}));

    // The freed slot is handed out again, so the index alone does not identify a body; the rest of
    // the handle tells the two apart.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_FALSE(world.isValid(first));
    EXPECT_TRUE(world.isValid(second));
    EXPECT_EQ(world.bodyCount(), 1u);

    // Calls through the stale handle leave the newcomer alone.
    world.setPose(first, {{9, 9, 9}});
    world.destroyBody(first);
    // A stale handle reads as 0, not as the 5 stored for the destroyed body.
    EXPECT_EQ(world.userValue(first), 0u);
    EXPECT_TRUE(world.isValid(second));
    EXPECT_EQ(world.pose(second).position, glm::vec3(0.0f));
}

TEST(BodyHandle, SettingsReadBackAsSet) {
    PhysicsWorld world;
    const BodyId body = world.createBody(sphereBody({0, 0, 0}));

    world.setLayer(body, 2);
    world.setLayer(body, 40);  // out of range: ignored
    world.setTrigger(body, true);
    world.setEnabled(body, false);
    world.setDetectCollisions(body, false);
    world.setKinematic(body, true);

    EXPECT_EQ(world.layer(body), 2);
    EXPECT_TRUE(world.isTrigger(body));
    EXPECT_FALSE(world.isEnabled(body));
    EXPECT_FALSE(world.detectsCollisions(body));
    EXPECT_TRUE(world.isKinematic(body));
    // Switching layer, trigger, enabled and kinematic state must not lose or double the body's
    // shape.
    EXPECT_EQ(world.shapes(body).size(), 1u);
}

TEST(BodyHandle, BodyCreatedDisabledJoinsTheWorldWhenEnabled) {
    PhysicsWorld world;
    BodyDesc zoneDesc = boxZone({0, 0, 0}, {1, 1, 1});
    const BodyId zone = world.createBody(zoneDesc);
    BodyDesc desc = sphereBody({0, 0, 0});
    desc.enabled = false;
    // Keeps the part at the zone's centre once it is enabled.
    desc.useGravity = false;
    const BodyId part = world.createBody(desc);
    EXPECT_TRUE(run(world, 3).empty());
    // The zone is skipped as a trigger, so a hit here could only be the disabled part.
    EXPECT_FALSE(world.rayCast({0, 5, 0}, {0, -1, 0}, 100.0f, kAllLayers, TriggerHits::ignore));

    world.setEnabled(part, true);
    world.step(kStep);

    // Both bodies already overlap, so the first step after enabling must report the entry, and
    // only once.
    EXPECT_EQ(countEvents(world.events(), PhysicsEventType::triggerEnter, zone, part), 1);
}

}  // namespace
}  // namespace pm::platform
