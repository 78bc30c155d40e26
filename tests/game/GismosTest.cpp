/*
 * Checks the shapes that two debug-drawing components ask for, without a renderer. Each test
 * places an object under a moved parent, passes a recording DebugDraw to drawGizmos and compares
 * the one recorded shape with a position worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/DebugDraw.h"
#include "common/LevelBlockGismos.h"
#include "common/Point3dGismos.h"
#include "framework/core/Engine.h"

using GAME::Common::DebugDraw;

namespace {

// Keeps the calls in order as plain data. A box is stored with radius zero and a sphere with size
// zero, so kind tells which field counts.
struct RecordingDraw : DebugDraw {
    struct Shape {
        char kind;
        glm::vec3 center;
        glm::vec3 size;
        float radius;
    };
    std::vector<Shape> shapes;
    void wireBox(const glm::vec3& center, const glm::vec3& size) override {
        shapes.push_back({'b', center, size, 0.0f});
    }
    void wireSphere(const glm::vec3& center, float radius) override {
        shapes.push_back({'s', center, glm::vec3(0.0f), radius});
    }
};

// Each axis must differ by less than 0.0001, which leaves room for rounding in the transforms.
bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}

}  // namespace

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
    gismos.centerOffset = {0.5f, -1.0f, 0.0f};

    RecordingDraw draw;
    gismos.drawGizmos(draw);

    ASSERT_EQ(draw.shapes.size(), 1u);
    EXPECT_EQ(draw.shapes[0].kind, 'b');
    // Parent, local position and offset simply add up: 10 + 1 + 0.5, 2 - 1 and 3. Had the offset
    // been turned and scaled with the block, x would be about 11.71.
    EXPECT_TRUE(near(draw.shapes[0].center, {11.5f, 1.0f, 3.0f}));
    EXPECT_EQ(draw.shapes[0].size, glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST(Point3dGismos, DrawsASmallSphereAtTheWorldPosition) {
    pm::framework::Engine engine;
    auto& parent = engine.createObject("level");
    parent.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    auto& point = engine.createObject("point", &parent);
    point.transform().setLocalPosition({1.0f, 0.0f, -2.0f});
    auto& gismos = point.addComponent<GAME::Common::Point3dGismos>();

    RecordingDraw draw;
    gismos.drawGizmos(draw);

    ASSERT_EQ(draw.shapes.size(), 1u);
    EXPECT_EQ(draw.shapes[0].kind, 's');
    // The height of 5 comes from the parent alone, so using the local position would fail here.
    EXPECT_TRUE(near(draw.shapes[0].center, {1.0f, 5.0f, -2.0f}));
    EXPECT_FLOAT_EQ(draw.shapes[0].radius, 0.2f);
}
