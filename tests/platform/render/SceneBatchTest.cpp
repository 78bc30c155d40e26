/*
 * Feeds small sets of draw items to SceneBatch and checks the instanced runs, blended runs and
 * shadow blobs it builds from them. A test adds items after begin and reads results after finish;
 * a run's firstInstance and count point into the array that instances returns. The fixture has
 * already called begin with an identity view and default shadow settings, so a test that needs
 * another view or other settings calls begin again before it adds anything.
 */
#include "platform/render/SceneBatch.h"

#include <array>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace pm::platform {
namespace {

// One submesh and a cube centred on the origin, so an item's translation is also the centre of its
// bounds and its bottom lies 0.5 below that.
const MeshShape kUnitBox{1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};

glm::mat4 at(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// The item holds only a span onto the caller's colour. A temporary passed here lives until the end
// of the statement that contains the add call, so the result must not be stored and added later.
// The final false means the item casts no shadow.
DrawItem item(MeshId mesh, glm::vec3 position, const glm::vec4& colour, TextureId texture = {}) {
    return {mesh, at(position), std::span<const glm::vec4>(&colour, 1), texture, false};
}

struct SceneBatchTest : ::testing::Test {
    // With an identity view, a larger z counts as farther away, which the blended test relies on.
    SceneBatchTest() { batch.begin(glm::mat4(1.0f), BlobShadows{}); }
    SceneBatch batch;
};

TEST_F(SceneBatchTest, InterleavedItemsOfTwoMeshesBecomeTwoRuns) {
    glm::vec4 red(1, 0, 0, 1);
    // The mesh alternates with each item, so 450 items go to mesh 0 and 450 to mesh 1, and z
    // records when each was submitted.
    for (int i = 0; i < 900; ++i)
        batch.add(item(MeshId{std::uint32_t(i % 2)}, {0, 0, float(i)}, red), kUnitBox);
    batch.finish();

    ASSERT_EQ(batch.opaqueRuns().size(), 2u);
    EXPECT_EQ(batch.opaqueRuns()[0].count + batch.opaqueRuns()[1].count, 900u);
    EXPECT_EQ(batch.instances().size(), 900u);
    EXPECT_TRUE(batch.blendedRuns().empty());
    // Within a run the submission order is kept.
    const InstanceRun& first = batch.opaqueRuns()[0];
    // Mesh 0 holds z = 0, 2, 4 and so on, mesh 1 holds 1, 3, 5. A second instance at 2 therefore
    // shows that mesh 0's run comes first as well as that its order was kept.
    EXPECT_FLOAT_EQ(batch.instances()[first.firstInstance + 1].model[3].z, 2.0f);
}

TEST_F(SceneBatchTest, EachSubmeshGetsItsColourAndTheLastOneRepeats) {
    // Four submeshes against two colours, so slots 2 and 3 have no colour of their own.
    const MeshShape truck{4, kUnitBox.boundsMin, kUnitBox.boundsMax};
    std::array colours = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
    batch.add({MeshId{7}, glm::mat4(1.0f), colours, {}, false}, truck);
    batch.add({MeshId{7}, glm::mat4(1.0f), {}, {}, false}, truck);  // no colours: white
    batch.finish();

    ASSERT_EQ(batch.opaqueRuns().size(), 4u);
    // Rows are submesh slots and columns are the two trucks in the order they were added. Slots 2
    // and 3 fall back on colours[1], the last one given.
    const glm::vec4 expected[][2] = {{colours[0], glm::vec4(1)},
                                     {colours[1], glm::vec4(1)},
                                     {colours[1], glm::vec4(1)},
                                     {colours[1], glm::vec4(1)}};
    for (std::uint32_t slot = 0; slot < 4; ++slot) {
        const InstanceRun& run = batch.opaqueRuns()[slot];
        EXPECT_EQ(run.submesh, slot);
        ASSERT_EQ(run.count, 2u);
        EXPECT_EQ(batch.instances()[run.firstInstance].colour, expected[slot][0]);
        EXPECT_EQ(batch.instances()[run.firstInstance + 1].colour, expected[slot][1]);
    }
}

TEST_F(SceneBatchTest, TexturesSplitRuns) {
    glm::vec4 white(1);
    batch.add(item(MeshId{0}, {}, white, TextureId{1}), kUnitBox);
    batch.add(item(MeshId{0}, {}, white, TextureId{2}), kUnitBox);
    batch.add(item(MeshId{0}, {}, white, TextureId{1}), kUnitBox);
    batch.add(item(MeshId{0}, {}, white), kUnitBox);
    batch.finish();
    // Texture 1 is submitted on both sides of texture 2 and still forms one run of two, so opaque
    // items are grouped and not just merged with their neighbours. The untextured item makes the
    // third run.
    ASSERT_EQ(batch.opaqueRuns().size(), 3u);
    for (const InstanceRun& run : batch.opaqueRuns())
        EXPECT_EQ(run.count, run.texture == TextureId{1} ? 2u : 1u);
}

TEST_F(SceneBatchTest, BlendedItemsRunFarToNearAndMergeOnlyNeighbours) {
    glm::vec4 glass(1, 1, 1, 0.5f);
    // Depths 5 (mesh 0), 9 (mesh 0), 7 (mesh 1), 1 (mesh 0): far to near is 9, 7, 5, 1.
    batch.add(item(MeshId{0}, {0, 0, 5}, glass), kUnitBox);
    batch.add(item(MeshId{0}, {0, 0, 9}, glass), kUnitBox);
    batch.add(item(MeshId{1}, {0, 0, 7}, glass), kUnitBox);
    batch.add(item(MeshId{0}, {0, 0, 1}, glass), kUnitBox);
    // An opaque item whose depth lies between the blended 5 and 1. It goes to the opaque list, so
    // it must not split their run.
    batch.add(item(MeshId{0}, {0, 0, 3}, glm::vec4(1)), kUnitBox);
    batch.finish();

    ASSERT_EQ(batch.opaqueRuns().size(), 1u);
    const std::vector<InstanceRun>& runs = batch.blendedRuns();
    // Sorted by depth the meshes are 0, 1, 0, 0, which gives runs of 1, 1 and 2. Joining depth 9
    // with 5 and 1 would draw them out of order around mesh 1 at depth 7.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].mesh, MeshId{0});
    EXPECT_EQ(runs[1].mesh, MeshId{1});
    EXPECT_EQ(runs[2].mesh, MeshId{0});
    EXPECT_EQ(runs[2].count, 2u);
    float depths[] = {9, 7, 5, 1};
    // Reading on past the first run's own count works because the blended runs lie one after
    // another in the instance array, in drawing order.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(batch.instances()[runs[0].firstInstance + i].model[3].z, depths[i]);
}

TEST_F(SceneBatchTest, DepthSortUsesTheView) {
    // A camera at z = 10 looking back along -z sees z = 9 nearer than z = 1.
    Camera camera;
    camera.position = {0, 0, 10};
    camera.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    // Replaces the fixture's identity view, under which z = 9 would be the farther item and mesh 0
    // would come first.
    batch.begin(camera.view(), BlobShadows{});
    glm::vec4 glass(1, 1, 1, 0.5f);
    batch.add(item(MeshId{0}, {0, 0, 9}, glass), kUnitBox);
    batch.add(item(MeshId{1}, {0, 0, 1}, glass), kUnitBox);
    batch.finish();
    ASSERT_EQ(batch.blendedRuns().size(), 2u);
    EXPECT_EQ(batch.blendedRuns()[0].mesh, MeshId{1});
}

// One caster and the blob expected for it. The radii and alpha mean nothing when expectBlob is
// false.
struct ShadowCase {
    const char* name;
    glm::mat4 model;
    BlobShadows settings;
    bool expectBlob;
    glm::vec2 radii;
    float alpha;
};

TEST_F(SceneBatchTest, ShadowBlobsFollowBoundsHeightAndSettings) {
    BlobShadows plain;
    plain.groundY = 1.0f;
    plain.opacity = 0.4f;
    plain.fadeHeight = 8.0f;
    BlobShadows off = plain;
    off.enabled = false;
    // The fade is measured from the bottom of the bounds. Resting: 1.5 - 0.5 = 1 is the ground
    // height, so alpha stays 0.4. Halfway: 5.5 - 0.5 - 1 = 4 of the 8 fade units, so 0.4 * 0.5 =
    // 0.2. Stretched: half extents 2 and 1 along x and z swap under the quarter turn, giving radii
    // 1 and 2.
    const ShadowCase cases[] = {
        {"resting", at({3, 1.5f, 4}), plain, true, {0.5f, 0.5f}, 0.4f},
        {"halfway up the fade", at({0, 5.5f, 0}), plain, true, {0.5f, 0.5f}, 0.2f},
        {"stretched and turned",
         glm::rotate(at({0, 1.5f, 0}), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
             glm::scale(glm::mat4(1.0f), {4, 1, 2}),
         plain,
         true,
         {1.0f, 2.0f},
         0.4f},
        {"above the fade", at({0, 20, 0}), plain, false, {}, 0},
        {"under the ground", at({0, -3, 0}), plain, false, {}, 0},
        {"shadows off", at({0, 1.5f, 0}), off, false, {}, 0},
    };
    for (const ShadowCase& shadowCase : cases) {
        SCOPED_TRACE(shadowCase.name);
        batch.begin(glm::mat4(1.0f), shadowCase.settings);
        glm::vec4 white(1);
        batch.add({MeshId{0}, shadowCase.model, std::span(&white, 1), {}, true}, kUnitBox);
        batch.finish();
        // An assertion and not an expectation, because the code below reads element 0.
        ASSERT_EQ(batch.shadows().size(), shadowCase.expectBlob ? 1u : 0u);
        if (!shadowCase.expectBlob) continue;
        const ShadowBlob& blob = batch.shadows()[0];
        EXPECT_NEAR(blob.centre.x, shadowCase.model[3].x, 1e-4);
        // The blob's centre is a 2D point on the ground, so its y holds the world z.
        EXPECT_NEAR(blob.centre.y, shadowCase.model[3].z, 1e-4);
        EXPECT_NEAR(blob.radii.x, shadowCase.radii.x, 1e-4);
        EXPECT_NEAR(blob.radii.y, shadowCase.radii.y, 1e-4);
        EXPECT_NEAR(blob.alpha, shadowCase.alpha, 1e-4);
    }
}

TEST_F(SceneBatchTest, OnlyCastersGetShadows) {
    glm::vec4 white(1);
    batch.add({MeshId{0}, at({0, 1, 0}), std::span(&white, 1), {}, false}, kUnitBox);
    batch.finish();
    EXPECT_TRUE(batch.shadows().empty());
}

}  // namespace
}  // namespace pm::platform
