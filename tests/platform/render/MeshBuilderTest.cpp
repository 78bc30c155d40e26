/*
 * Checks how placed meshes are merged into one whose submeshes correspond to slots. Each part goes
 * in with a transform and a slot, and build() gathers the triangles slot by slot; the static
 * helpers do the same for common arrangements in one call. Index counts show where the triangles
 * went, while signed volume and normal checks show that placing them did not turn them inside out.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "MeshChecks.h"
#include "platform/render/MeshFactory.h"

namespace pm::platform {
namespace {

glm::mat4 at(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

TEST(MeshBuilderTest, OneSubmeshPerPartCoversEachPartsTriangles) {
    MeshData box = MeshFactory::box({1, 1, 1});
    MeshData sphere = MeshFactory::sphere(0.5f);
    MeshData merged =
        MeshBuilder::mergeOneSubmeshEach({{box, at({5, 0, 0})}, {sphere, at({-5, 0, 0})}});

    ASSERT_EQ(merged.submeshCount(), 2u);
    EXPECT_EQ(merged.submesh(0).indexCount, box.indices.size());
    EXPECT_EQ(merged.submesh(1).firstIndex, box.indices.size());
    EXPECT_EQ(merged.submesh(1).indexCount, sphere.indices.size());
    // Each submesh's triangles lie where its part was placed.
    for (std::uint32_t i = 0; i < merged.submesh(0).indexCount; ++i)
        EXPECT_NEAR(merged.positions[merged.indices[i]].x, 5.0f, 0.51f);
    // Indices count from the start of the merged vertices, so only the index position needs the
    // firstIndex offset. The parts sit 10 apart and reach 0.5 from their centres, so a triangle in
    // the wrong submesh falls far outside the tolerance.
    for (std::uint32_t i = 0; i < merged.submesh(1).indexCount; ++i)
        EXPECT_NEAR(merged.positions[merged.indices[merged.submesh(1).firstIndex + i]].x, -5.0f,
                    0.51f);
    // Moving a part keeps its volume, so the sum holds unless triangles are lost, repeated or
    // reversed.
    EXPECT_NEAR(testing::signedVolume(merged),
                testing::signedVolume(box) + testing::signedVolume(sphere), 1e-4);
}

TEST(MeshBuilderTest, PartsSharingASlotShareASubmeshAndEmptySlotsStayEmpty) {
    MeshData box = MeshFactory::box({1, 1, 1});
    MeshBuilder builder;
    // The highest slot sets the submesh count: slot 3 gives four submeshes, with 1 and 2 empty, so
    // a submesh's number stays equal to its slot whatever the order of adding.
    builder.add(box, at({0, 0, 0}), 3).add(box, at({2, 0, 0}), 0).add(box, at({4, 0, 0}), 3);
    MeshData truck = builder.build();

    ASSERT_EQ(truck.submeshCount(), 4u);
    EXPECT_EQ(truck.submesh(0).indexCount, box.indices.size());
    EXPECT_EQ(truck.submesh(1).indexCount, 0u);
    EXPECT_EQ(truck.submesh(2).indexCount, 0u);
    EXPECT_EQ(truck.submesh(3).indexCount, 2 * box.indices.size());
    EXPECT_EQ(truck.positions.size(), 3 * box.positions.size());
}

TEST(MeshBuilderTest, IntoOneSubmeshKeepsEveryTriangle) {
    MeshData box = MeshFactory::box({1, 1, 1});
    MeshData cone = MeshFactory::cone(0.5f, 1);
    MeshData merged =
        MeshBuilder::mergeIntoOneSubmesh({{box, at({0, 0, 0})}, {cone, at({0, 1, 0})}});
    ASSERT_EQ(merged.submeshCount(), 1u);
    EXPECT_EQ(merged.submesh(0).indexCount, box.indices.size() + cone.indices.size());
}

TEST(MeshBuilderTest, KeepingSlotsOffsetsAMultiSlotPart) {
    MeshData twoSlots = MeshBuilder::mergeOneSubmeshEach(
        {{MeshFactory::box({1, 1, 1}), at({0, 0, 0})}, {MeshFactory::sphere(1), at({0, 0, 0})}});
    MeshBuilder builder;
    // The last argument is added to the part's own slots: its submeshes 0 and 1 become 1 and 2,
    // leaving 0 to the disc.
    builder.add(MeshFactory::disc(1), at({0, 0, 0}), 0).addKeepingSlots(twoSlots, at({0, 5, 0}), 1);
    MeshData result = builder.build();
    ASSERT_EQ(result.submeshCount(), 3u);
    EXPECT_EQ(result.submesh(1).indexCount, twoSlots.submesh(0).indexCount);
    EXPECT_EQ(result.submesh(2).indexCount, twoSlots.submesh(1).indexCount);
}

TEST(MeshBuilderTest, TransformsKeepNormalsPerpendicularAndTrianglesFacingOut) {
    MeshData box = MeshFactory::box({1, 1, 1});
    // The first matrix rotates before it scales and the second scales before it rotates. Uneven
    // scaling tilts normals if they are transformed like positions. The mirror has a negative
    // determinant, which reverses the triangles' winding; the last matrix negates two axes, so its
    // determinant is -2 * -1 * 3 = 6 and the winding must stay.
    const glm::mat4 transforms[] = {
        glm::rotate(glm::scale(glm::mat4(1.0f), {3, 1, 0.5f}), 0.7f, glm::vec3(0, 1, 1)),
        glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(1, 0, 0)) *
            glm::scale(glm::mat4(1.0f), {3, 1, 0.5f}),
        glm::scale(glm::mat4(1.0f), {-1, 1, 1}),  // a mirror
        glm::scale(glm::mat4(1.0f), {-2, -1, 3}),
    };
    for (const glm::mat4& transform : transforms) {
        MeshData placed = MeshBuilder::transformed(box, transform);
        // Triangles wound inwards make the volume negative, as a mirror would without reversing
        // their corners.
        EXPECT_GT(testing::signedVolume(placed), 0.0f);
        EXPECT_EQ(testing::trianglesAgainstTheirNormals(placed), 0);
        for (std::size_t i = 0; i + 2 < placed.indices.size(); i += 3) {
            const glm::vec3& a = placed.positions[placed.indices[i]];
            const glm::vec3& b = placed.positions[placed.indices[i + 1]];
            const glm::vec3& c = placed.positions[placed.indices[i + 2]];
            const glm::vec3& n = placed.normals[placed.indices[i]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5);
            // Unit edges make the dot product a cosine, so one tolerance suits short and long
            // edges alike.
            EXPECT_NEAR(glm::dot(n, glm::normalize(b - a)), 0.0f, 1e-5);
            EXPECT_NEAR(glm::dot(n, glm::normalize(c - a)), 0.0f, 1e-5);
        }
    }
}

TEST(MeshBuilderTest, MixingMeshesWithAndWithoutUvsGivesEveryVertexOne) {
    MeshData bare = MeshFactory::box({1, 1, 1});
    bare.uvs.clear();
    // The quad stands between two parts without uvs, so filling is needed both before and after
    // the first real uvs. Appending only the quad's would leave them at the front, against the
    // first box's vertices.
    MeshData merged = MeshBuilder::mergeOneSubmeshEach(
        {{bare, at({0, 0, 0})}, {MeshFactory::quad(1, 1), at({0, 0, 0})}, {bare, at({0, 0, 0})}});
    EXPECT_EQ(merged.uvs.size(), merged.positions.size());
}

TEST(MeshBuilderTest, RejectsMismatchedNormalsAndNegativeSlots) {
    MeshData broken = MeshFactory::box({1, 1, 1});
    broken.normals.pop_back();
    MeshBuilder builder;
    EXPECT_THROW(builder.add(broken, glm::mat4(1.0f)), std::invalid_argument);
    EXPECT_THROW(builder.add(MeshFactory::box({1, 1, 1}), glm::mat4(1.0f), -1),
                 std::invalid_argument);
}

}  // namespace
}  // namespace pm::platform
