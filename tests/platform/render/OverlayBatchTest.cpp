/*
 * Checks how the batch groups overlay quads into runs that share a texture, and that quads with
 * nothing to show leave neither instances nor runs.
 */
#include "platform/render/OverlayBatch.h"

#include <gtest/gtest.h>

namespace pm::platform {
namespace {

// The x position doubles as a serial number, so the order of the instances can be read back from
// their rects.
OverlayQuad quad(TextureId texture, float x) {
    OverlayQuad made;
    made.position = {x, 0};
    made.size = {10, 10};
    made.texture = texture;
    return made;
}

TEST(OverlayBatchTest, KeepsSubmissionOrderAndMergesOnlyNeighbours) {
    OverlayBatch batch;
    TextureId a{1}, b{2};
    batch.add(quad(a, 0));
    batch.add(quad(a, 1));
    batch.add(quad(b, 2));
    batch.add(quad(TextureId{}, 3));
    batch.add(quad(TextureId{}, 4));
    // Joining this to the first run would draw it beneath the quad with the other texture, so it
    // needs a fourth run.
    batch.add(quad(a, 5));

    ASSERT_EQ(batch.runs().size(), 4u);
    const std::uint32_t counts[] = {2, 1, 2, 1};
    const TextureId textures[] = {a, b, TextureId{}, a};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(batch.runs()[i].count, counts[i]);
        EXPECT_EQ(batch.runs()[i].texture, textures[i]);
    }
    for (std::size_t i = 0; i < batch.instances().size(); ++i)
        EXPECT_FLOAT_EQ(batch.instances()[i].rect.x, float(i));
}

TEST(OverlayBatchTest, SkipsQuadsThatCannotShow) {
    OverlayBatch batch;
    OverlayQuad empty = quad(TextureId{}, 0);
    // One zero side is enough to leave no area.
    empty.size = {0, 10};
    OverlayQuad clear = quad(TextureId{}, 0);
    clear.colour.a = 0.0f;
    batch.add(empty);
    batch.add(clear);
    EXPECT_TRUE(batch.instances().empty());
    EXPECT_TRUE(batch.runs().empty());
}

}  // namespace
}  // namespace pm::platform
