/*
 * Steps the emitter by hand with fixed seeds and compares its particles with values worked out on
 * paper; no renderer is involved. Most tests start from still() and change just the settings they
 * examine, then call burst() and, where motion or ageing matters, update() before reading the
 * particles.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace pm::platform {
namespace {

// No gravity and one fixed lifetime take two sources of variation out, so age as a share of life
// is known exactly.
ParticleSettings still() {
    ParticleSettings settings;
    settings.gravity = glm::vec3(0.0f);
    settings.lifetimeMin = settings.lifetimeMax = 2.0f;
    return settings;
}

TEST(ParticleEmitterTest, TheSameSeedGivesTheSameBurst) {
    ParticleEmitter first(ParticleSettings{}, 42), second(ParticleSettings{}, 42),
        other(ParticleSettings{}, 43);
    first.burst(20, {1, 2, 3});
    second.burst(20, {1, 2, 3});
    other.burst(20, {1, 2, 3});
    for (int step = 0; step < 10; ++step) {
        first.update(0.05f);
        second.update(0.05f);
        other.update(0.05f);
    }
    // Fatal, because the loop below uses the first emitter's count to index the second.
    ASSERT_EQ(first.aliveCount(), second.aliveCount());
    bool anyDifferent = false;
    for (std::size_t i = 0; i < first.aliveCount(); ++i) {
        // Exact equality is meant: equal seeds and equal steps must repeat the same arithmetic.
        EXPECT_EQ(first.particles()[i].position, second.particles()[i].position);
        anyDifferent |= first.particles()[i].position != other.particles()[i].position;
    }
    EXPECT_TRUE(anyDifferent) << "another seed should scatter differently";
}

TEST(ParticleEmitterTest, VelocitiesStayInsideTheConeAndSpeedRange) {
    ParticleSettings settings = still();
    // Deliberately not of unit length, so the speeds below also show that the direction's length
    // does not scale them.
    settings.direction = {1, 1, 0};
    settings.coneDegrees = 20.0f;
    settings.speedMin = 3.0f;
    settings.speedMax = 5.0f;
    ParticleEmitter emitter(settings, 7);
    // Read without an update, so these are the launch velocities.
    emitter.burst(500, {0, 0, 0});
    glm::vec3 axis = glm::normalize(settings.direction);
    float widest = 0.0f;
    for (const auto& particle : emitter.particles()) {
        float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 3.0f - 1e-4f);
        EXPECT_LE(speed, 5.0f + 1e-4f);
        float angle =
            glm::degrees(std::acos(std::min(1.0f, glm::dot(particle.velocity / speed, axis))));
        EXPECT_LE(angle, 20.0f + 0.01f);
        // Without the widest angle, an emitter that fired everything along the axis would pass.
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 15.0f) << "the cone should be filled, not just its axis";
}

TEST(ParticleEmitterTest, GravityBendsThePathAndParticlesExpire) {
    ParticleSettings settings = still();
    settings.coneDegrees = 0.0f;
    settings.speedMin = settings.speedMax = 10.0f;
    settings.gravity = {0, -10, 0};
    ParticleEmitter emitter(settings, 1);
    emitter.burst(3, {0, 0, 0});
    for (int step = 0; step < 100; ++step) emitter.update(0.01f);
    // Semi-implicit Euler over 1 s: v = 10 - 10 t, y = sum of v dt.
    ASSERT_EQ(emitter.aliveCount(), 3u);
    // After step k the speed is 10 - 0.1k, and the moves add up to 10 - 0.001 * 5050 = 4.95.
    // Moving before changing the velocity would give 5.05 and fail.
    EXPECT_NEAR(emitter.particles()[0].position.y, 10.0f - 5.0f - 0.05f, 1e-3);
    EXPECT_NEAR(emitter.particles()[0].velocity.y, 0.0f, 1e-4);
    // Brings the total to 2.1 s, far enough past 2 s that rounding in the summed steps cannot
    // matter.
    for (int step = 0; step < 110; ++step) emitter.update(0.01f);
    EXPECT_EQ(emitter.aliveCount(), 0u) << "past the 2 s lifetime";
}

TEST(ParticleEmitterTest, SizeAndColourRunOverLifeTintedByThePalette) {
    ParticleSettings settings = still();
    settings.sizeStart = 1.0f;
    settings.sizeEnd = 0.0f;
    // A single entry leaves the random choice of tint no effect.
    settings.palette = {{1, 0, 0, 1}};
    settings.colourStart = {1, 1, 1, 1};
    settings.colourEnd = {0.5f, 0.5f, 0.5f, 0};
    ParticleEmitter emitter(settings, 3);
    emitter.burst(1, {0, 0, 0});
    emitter.update(1.0f);  // half its life
    const auto& particle = emitter.particles().at(0);
    EXPECT_NEAR(emitter.sizeOf(particle), 0.5f, 1e-5);
    glm::vec4 colour = emitter.colourOf(particle);
    // Halfway from 1 to 0.5 is 0.75, times the palette's red of 1. Green is multiplied by 0, and
    // alpha is halfway from 1 to 0.
    EXPECT_NEAR(colour.r, 0.75f, 1e-5);
    EXPECT_NEAR(colour.g, 0.0f, 1e-5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5);
}

TEST(ParticleEmitterTest, ConfettiSpins) {
    ParticleSettings settings = still();
    settings.spinMin = settings.spinMax = 90.0f;
    ParticleEmitter emitter(settings, 5);
    emitter.burst(1, {0, 0, 0});
    // The starting angle is not assumed to be zero, so the test measures the change: 90 degrees a
    // second for 0.5 s.
    float before = emitter.particles()[0].angleDegrees;
    emitter.update(0.5f);
    EXPECT_NEAR(emitter.particles()[0].angleDegrees - before, 45.0f, 1e-3);
}

}  // namespace
}  // namespace pm::platform
