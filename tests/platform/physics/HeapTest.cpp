// A truck fills with a heap of short, round parts. The solver's settings decide how the heap
// holds: it must keep every part inside the walls, come to rest, and leave the parts barely
// inside each other (the trucks show them).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace pm::platform {
namespace {

using namespace testing;

// The game's parts in proportion: the radius is 0.38 of the length.
constexpr float kRadius = 0.1f;
constexpr float kLength = 0.26f;
constexpr float kHalfBin = 0.8f;  // inside half width of the bin
constexpr int kParts = 200;

struct Segment {
    glm::vec3 a, b;
};

Segment coreOf(const Pose& pose) {
    const glm::vec3 half = pose.rotation * glm::vec3(0, kLength * 0.5f - kRadius, 0);
    return {pose.position - half, pose.position + half};
}

// The closest distance between two segments, clamping each parameter in turn.
float segmentDistance(const Segment& s1, const Segment& s2) {
    const glm::vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float c = glm::dot(d1, r), b = glm::dot(d1, d2), denom = a * e - b * b;
    float s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = e > 1e-12f ? (b * s + f) / e : 0.0f;
    if (t < 0.0f) {
        t = 0.0f;
        s = a > 1e-12f ? std::clamp(-c / a, 0.0f, 1.0f) : 0.0f;
    } else if (t > 1.0f) {
        t = 1.0f;
        s = a > 1e-12f ? std::clamp((b - c) / a, 0.0f, 1.0f) : 0.0f;
    }
    return glm::length((s1.a + d1 * s) - (s2.a + d2 * t));
}

struct Heap {
    int outside = 0;           // parts that left the bin
    float fastest = 0.0f;      // the highest speed once it has settled
    float meanOverlap = 0.0f;  // over the pairs that overlap, as a share of the radius
};

enum class Filling {
    dripped,  // five at a time, as a knife cuts them
    dumped,   // all at once from a block above the bin
};

Heap fillBin(Filling filling, std::uint32_t seed) {
    PhysicsWorld world;
    world.createBody(boxBody({0, -0.5f, 0}, {2, 0.5f, 2}));
    const float wall = 0.1f;
    world.createBody(boxBody({kHalfBin + wall, 1, 0}, {wall, 1, kHalfBin + 2 * wall}));
    world.createBody(boxBody({-kHalfBin - wall, 1, 0}, {wall, 1, kHalfBin + 2 * wall}));
    world.createBody(boxBody({0, 1, kHalfBin + wall}, {kHalfBin + 2 * wall, 1, wall}));
    world.createBody(boxBody({0, 1, -kHalfBin - wall}, {kHalfBin + 2 * wall, 1, wall}));

    std::mt19937 random(seed);
    std::uniform_real_distribution<float> nudge(-0.03f, 0.03f);
    std::uniform_real_distribution<float> along(-kHalfBin + 0.2f, kHalfBin - 0.2f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    auto part = [&](const glm::vec3& at) {
        BodyDesc desc = capsuleBody(at, kRadius, kLength, Axis::y);
        desc.pose.rotation = glm::normalize(glm::angleAxis(angle(random), glm::vec3(0, 1, 0)) *
                                            glm::angleAxis(angle(random), glm::vec3(1, 0, 0)));
        return world.createBody(desc);
    };
    std::vector<BodyId> parts;
    if (filling == Filling::dumped) {
        // Five by five in each layer, far enough apart that none starts inside another.
        for (int k = 0; k < kParts; ++k) {
            const float col = static_cast<float>(k % 5), row = static_cast<float>((k / 5) % 5);
            const float layer = static_cast<float>(k / 25);
            parts.push_back(part({-0.6f + 0.3f * col, 0.3f + 0.32f * layer, -0.6f + 0.3f * row}));
        }
    }
    // Five every 0.3 s, one over each fifth of the bin: the last five have fallen clear by then.
    while (static_cast<int>(parts.size()) < kParts) {
        for (int i = 0; i < 5; ++i) {
            const float x = -kHalfBin + 2.0f * kHalfBin * (static_cast<float>(i) + 0.5f) / 5.0f;
            parts.push_back(part({x + nudge(random), 1.6f, along(random)}));
        }
        run(world, 15);
    }
    run(world, 300);  // six seconds to settle

    Heap heap;
    std::vector<Segment> cores;
    for (BodyId id : parts) {
        const Pose pose = world.pose(id);
        cores.push_back(coreOf(pose));
        const glm::vec3 p = pose.position;
        if (std::abs(p.x) > kHalfBin || std::abs(p.z) > kHalfBin || p.y < 0.0f) ++heap.outside;
        heap.fastest = std::max(heap.fastest, glm::length(world.velocity(id)));
    }
    int overlapping = 0;
    float sum = 0.0f;
    for (std::size_t i = 0; i < cores.size(); ++i) {
        for (std::size_t j = i + 1; j < cores.size(); ++j) {
            const float depth = 2.0f * kRadius - segmentDistance(cores[i], cores[j]);
            if (depth <= 0.0f) continue;
            ++overlapping;
            sum += depth / kRadius;
        }
    }
    heap.meanOverlap = overlapping ? sum / static_cast<float>(overlapping) : 0.0f;
    return heap;
}

TEST(Heap, PartsSettleInsideTheBinAndBarelyInsideEachOther) {
    // Five plain passes of the solver left a mean of 1 % of the radius, and ten passes 0.5 %.
    constexpr float kMostOverlap = 0.0075f;
    constexpr float kSettledSpeed = 0.15f;  // metres a second: a part still shuffling into place
    for (Filling filling : {Filling::dripped, Filling::dumped}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const char* name = filling == Filling::dripped ? "dripped" : "dumped";
            const Heap heap = fillBin(filling, seed);
            EXPECT_EQ(heap.outside, 0) << name << ", seed " << seed;
            EXPECT_LT(heap.fastest, kSettledSpeed) << name << ", seed " << seed;
            EXPECT_LT(heap.meanOverlap, kMostOverlap) << name << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace pm::platform
