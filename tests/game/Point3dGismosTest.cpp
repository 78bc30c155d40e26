/*
 * Hangs a point under a moved parent and records what its gizmo draws: local (1, 0, -2) under (0,
 * 5, 0) must give one sphere at (1, 5, -2), so using the local position alone would fail.
 */
#include <gtest/gtest.h>

#include "common/Point3dGismos.h"
#include "framework/core/Engine.h"
#include "game/support/RecordingDebugDraw.h"

TEST(Point3dGismos, DrawsASmallSphereAtTheWorldPosition) {
    pm::framework::Engine engine;
    auto& parent = engine.createObject("level");
    parent.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    auto& point = engine.createObject("point", &parent);
    point.transform().setLocalPosition({1.0f, 0.0f, -2.0f});
    auto& gismos = point.addComponent<GAME::Common::Point3dGismos>();

    pm::testing::RecordingDebugDraw draw;
    gismos.drawGizmos(draw);

    ASSERT_EQ(draw.shapes.size(), 1u);
    EXPECT_EQ(draw.shapes[0].kind, 's');
    EXPECT_TRUE(pm::testing::nearlyEqual(draw.shapes[0].center, {1.0f, 5.0f, -2.0f}));
    EXPECT_FLOAT_EQ(draw.shapes[0].radius, 0.2f);
}
