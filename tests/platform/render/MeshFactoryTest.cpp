/*
 * Builds the factory's shapes and checks each mesh against plain geometry instead of stored vertex
 * lists. Closed shapes come from a table that drives one parameterised test: it first proves that
 * the arrays agree in length and the indices are in range, then checks winding, volume and
 * bounding box, which depend on that. The flat disc and quad enclose nothing, so separate tests
 * compare their normals with a stated direction and the quad's texture coordinates with its
 * corners.
 */
#include "platform/render/MeshFactory.h"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "MeshChecks.h"

namespace pm::platform {
namespace {

constexpr float kPi = glm::pi<float>();

struct ShapeCase {
    std::string name;
    // Held as a function so that the mesh is built inside the running test, not while the table is
    // initialised.
    std::function<MeshData()> make;
    std::size_t maxTriangles;
    // The enclosed volume of the ideal shape and how far the low-poly one may fall short.
    float idealVolume;
    // Lower bound as a fraction of idealVolume. An idealVolume of 0 switches off both volume
    // bounds, leaving just the check for a positive volume.
    float volumeShare;
    glm::vec3 extent;  // size of the bounding box

    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // struct's raw bytes.
    friend void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }
};

// Closed shapes: their enclosed volume is positive only if every triangle faces out, and
// near the ideal only if no face is missing.
const ShapeCase kClosedShapes[] = {
    {"box",
     [] {
         return MeshFactory::box({2, 3, 4});
     },
     12,
     24,
     1.0f,
     {2, 3, 4}},
    {"roundedBox",
     [] {
         // The eight corners together lose 8r³ less one sphere, 3.81 * 0.125 = 0.476. Each of the
         // 12 edges has a straight part 2 - 2 * 0.5 = 1 long and loses (1 - pi/4)r² = 0.054. That
         // leaves about 6.88 of 8.
         return MeshFactory::roundedBox({2, 2, 2}, 0.5f);
     },
     300,
     8 - (8 - 4 * kPi / 3) * 0.125f - 12 * (1 - kPi / 4) * 0.25f,
     0.97f,
     {2, 2, 2}},
    {"chamfer",
     [] {
         // Same ideal as the rounded box, but the coarser rounding gets a lower floor, 0.93 * 6.88
         // = 6.40, and a tighter triangle budget.
         return MeshFactory::roundedBox({2, 2, 2}, 0.5f, 1);
     },
     108,
     8 - (8 - 4 * kPi / 3) * 0.125f - 12 * (1 - kPi / 4) * 0.25f,
     0.93f,
     {2, 2, 2}},
    {"cylinder", [] { return MeshFactory::cylinder(1, 2); }, 44, 2 * kPi, 0.95f, {2, 2, 2}},
    {"capsule",
     [] { return MeshFactory::capsule(0.5f, 3); },
     80,
     kPi * 0.25f * 2 + 4 * kPi / 3 * 0.125f,
     0.88f,
     {1, 3, 1}},
    {"capsuleAlongX",
     [] { return MeshFactory::capsule(0.5f, 3, Axis::x); },
     80,
     kPi * 0.25f * 2 + 4 * kPi / 3 * 0.125f,
     0.88f,
     {3, 1, 1}},
    {"shortCapsule", [] { return MeshFactory::capsule(1, 1); }, 80, 4 * kPi / 3, 0.75f, {2, 2, 2}},
    {"sphere", [] { return MeshFactory::sphere(1); }, 100, 4 * kPi / 3, 0.85f, {2, 2, 2}},
    // Six steps round the tube put no vertex at its top: 2 r sin 60 degrees high.
    {"torus",
     [] { return MeshFactory::torus(2, 0.5f); },
     144,
     2 * kPi* kPi * 2 * 0.25f,
     0.75f,
     {5, std::sqrt(3.0f) * 0.5f, 5}},
    {"cone", [] { return MeshFactory::cone(1, 3, Axis::z); }, 22, kPi, 0.9f, {2, 2, 3}},
    {"triangularPrism",
     [] { return MeshFactory::prism(1, 2, 3); },
     8,
     3 * std::sqrt(3.0f) / 4 * 2,
     1.0f,
     {std::sqrt(3.0f), 2, 1.5f}},
    {"wedge",
     [] {
         return MeshFactory::wedge({2, 1, 3});
     },
     8,
     3,
     1.0f,
     {2, 1, 3}},
    {"gem", [] { return MeshFactory::gem(1, 2); }, 30, 0.0f, 0.0f, {2, 2, 2}},
    {"star",
     [] { return MeshFactory::star(1, 0.5f, 0.2f); },
     40,
     0.0f,
     0.0f,
     {2 * std::cos(glm::radians(18.0f)), 1 + std::cos(glm::radians(36.0f)), 0.2f}},
};

class ClosedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShape, IsLowPolyClosedAndFacesOutwards) {
    const ShapeCase& shape = GetParam();
    MeshData mesh = shape.make();
    EXPECT_LE(mesh.triangleCount(), shape.maxTriangles);
    // These are fatal checks because the helpers below index positions and normals without bounds
    // checks of their own.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (const glm::vec3& normal : mesh.normals) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4);
    EXPECT_EQ(testing::trianglesAgainstTheirNormals(mesh), 0);

    float volume = testing::signedVolume(mesh);
    EXPECT_GT(volume, 0.0f) << "triangles face inwards";
    if (shape.idealVolume > 0.0f) {
        // Flat facets cut inside a curved surface, so the mesh should not exceed the ideal; the
        // 0.1% is for rounding. The sphere, ideal 4.189, must land between 3.56 and 4.193.
        EXPECT_LE(volume, shape.idealVolume * 1.001f);
        EXPECT_GE(volume, shape.idealVolume * shape.volumeShare);
    }

    // Starts inside out so that the first vertex replaces both bounds.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis] - low[axis], shape.extent[axis], 0.05f * shape.extent[axis])
            << "axis " << axis;
        // The sum of both ends is twice the centre's offset. The slack is for shapes such as the
        // triangular prism: a triangle of circumradius 1 reaches 1 one way and 0.5 the other, a
        // sum of 0.5 against the 0.35 * 1.5 = 0.525 allowed.
        EXPECT_NEAR(high[axis] + low[axis], 0.0f, 0.35f * shape.extent[axis])
            << "centred, axis " << axis;
    }
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShape, ::testing::ValuesIn(kClosedShapes),
                         [](const auto& info) { return info.param.name; });

TEST(MeshFactoryTest, FlatShapesFaceTheWayTheySay) {
    struct FlatCase {
        MeshData mesh;
        glm::vec3 facing;
    };
    FlatCase cases[] = {{MeshFactory::disc(1), {0, 1, 0}}, {MeshFactory::quad(2, 1), {0, 0, -1}}};
    for (const FlatCase& flat : cases) {
        // An empty mesh would pass the checks below without testing anything.
        ASSERT_GT(flat.mesh.triangleCount(), 0u);
        EXPECT_EQ(testing::trianglesAgainstTheirNormals(flat.mesh), 0);
        for (const glm::vec3& normal : flat.mesh.normals) EXPECT_EQ(normal, flat.facing);
    }
}

TEST(MeshFactoryTest, QuadTextureCoordinatesReadUprightFromTheFront) {
    MeshData quad = MeshFactory::quad(2, 2);
    for (std::size_t i = 0; i < quad.positions.size(); ++i) {
        // Seen from -z with +x to the right: u grows rightwards and v upwards.
        EXPECT_FLOAT_EQ(quad.uvs[i].x, quad.positions[i].x > 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(quad.uvs[i].y, quad.positions[i].y > 0 ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace pm::platform
