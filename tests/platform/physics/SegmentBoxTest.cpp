// The nearest point of a segment to a box, found in closed form stretch by stretch, against
// a fine walk along the segment.
#include "platform/physics/bullet/SegmentBox.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace pm::platform::bullet {
namespace {

TEST(SegmentBox, NearestPointMatchesAWalkAlongTheSegment) {
    Random random;
    random.seed(3);
    auto draw = [&](float lo, float hi) { return random.rangeFloat(lo, hi); };
    int touching = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 half(draw(0.1f, 3), draw(0.1f, 3), draw(0.1f, 3));
        const btVector3 p(draw(-6, 6), draw(-6, 6), draw(-6, 6));
        btVector3 d(draw(-8, 8), draw(-8, 8), draw(-8, 8));
        if (random.rangeInt(0, 4) == 0) d[random.rangeInt(0, 3)] = 0;  // along a face's plane
        btScalar best2 = -1;
        const btScalar t = nearestOnSegment(p, d, half, best2);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        EXPECT_NEAR(boxDistance2(p + d * t, half), best2, 1e-5f);

        btScalar walked2 = boxDistance2(p, half);
        constexpr int kSteps = 4000;
        for (int k = 1; k <= kSteps; ++k)
            walked2 = std::min(walked2, boxDistance2(p + d * (btScalar(k) / kSteps), half));
        // Never farther than any point of the walk, and no nearer than the walk's best allows.
        EXPECT_LE(best2, walked2 + 1e-5f) << "case " << i;
        EXPECT_NEAR(std::sqrt(best2), std::sqrt(walked2), 0.01f) << "case " << i;
        touching += best2 == 0 ? 1 : 0;
    }
    EXPECT_GT(touching, 100);  // segments through the box were met too
}

TEST(SegmentBox, CasesWorkedByHand) {
    const btVector3 half(1, 1, 1);
    struct Case {
        btVector3 p, d;
        float t, distance;  // t below zero: nearest all along a stretch
    };
    const Case cases[] = {
        {{3, 0, 0}, {2, 0, 0}, 0, 2},          // pointing away: its start
        {{-3, 2, 0}, {6, 0, 0}, -1, 1},        // passing over the top face
        {{-3, 3, 3}, {6, 0, 0}, -1, 2.8284f},  // past an edge
        {{0, 5, 0}, {0, -2, 0}, 1, 2},         // heading for the face, stopping short
        {{2, 2, 2}, {0, 0, 0}, 0, 1.7321f},    // a point off a corner
        {{-3, 0, 0}, {6, 0, 0}, 1.0f / 3, 0},  // through the box
    };
    for (const Case& c : cases) {
        btScalar best2 = -1;
        const btScalar t = nearestOnSegment(c.p, c.d, half, best2);
        EXPECT_NEAR(std::sqrt(best2), c.distance, 1e-4f);
        if (c.distance > 0 && c.t >= 0) {
            EXPECT_NEAR(t, c.t, 1e-4f);
        }
        EXPECT_NEAR(std::sqrt(boxDistance2(c.p + c.d * t, half)), c.distance, 1e-4f);
    }
}

}  // namespace
}  // namespace pm::platform::bullet
