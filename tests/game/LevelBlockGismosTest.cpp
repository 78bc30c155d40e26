/*
 * Draws one gizmo box for a block under a moved parent and checks the recorded shape's kind,
 * centre and size.
 */
#include <gtest/gtest.h>

#include "common/LevelBlockGismos.h"
#include "framework/core/Engine.h"
#include "game/support/RecordingDebugDraw.h"

TEST(LevelBlockGismos, DrawsAnAxisAlignedBoxAtTheOffsetWorldPosition) {
    pm::framework::Engine engine;
    auto& parent = engine.createObject("level");
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    auto& block = engine.createObject("block", &parent);
    block.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    // Neither rotation nor scale bends the box.
    block.transform().setLocalEulerAngles({0.0f, 45.0f, 0.0f});
    block.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    auto& gismos = block.addComponent<GAME::Common::LevelBlockGismos>();
    gismos.blockSize = {4.0f, 5.0f, 6.0f};
    // The parent's 10 plus the local 1 puts the block at (11, 2, 3), and the offset is added
    // unturned and unscaled, giving (11.5, 1, 3).
    gismos.centerOffset = {0.5f, -1.0f, 0.0f};

    pm::testing::RecordingDebugDraw draw;
    gismos.drawGizmos(draw);

    ASSERT_EQ(draw.shapes.size(), 1u);
    EXPECT_EQ(draw.shapes[0].kind, 'b');
    EXPECT_TRUE(pm::testing::nearlyEqual(draw.shapes[0].center, {11.5f, 1.0f, 3.0f}));
    EXPECT_EQ(draw.shapes[0].size, glm::vec3(4.0f, 5.0f, 6.0f));
}
