#include <cstddef>

#include <gtest/gtest.h>

#include "support/PastaCargoScene.h"

using namespace pm::testing;
using GAME::Level::LevelFeature;
using GAME::Level::PastaRefs;
using Num = LevelFeature::pastaNumType;

namespace {

class PastaSpawnTest : public PastaCargoSceneFixture {
  protected:
    // Counts the sheets that exist when the grid is announced.
    void AllPastaSpawned() { sheetsWhenSpawned.push_back(level->allPasta.size()); }
    std::vector<std::size_t> sheetsWhenSpawned;

    void spawnGrid() {
        level->AllPastaSpawned.add<&PastaSpawnTest::AllPastaSpawned>(this);
        level->StartMainGame.raise();
    }
    PastaRefs& sheet(int r, int j) {
        return *level->allPasta[static_cast<std::size_t>(r * spawn->columnNum + j)].get();
    }
};

void expectColor(const glm::vec4& actual, const glm::vec4& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

}  // namespace

TEST_F(PastaSpawnTest, FifteenGridLaysOutThePictureRowByRowFromTheBottom) {
    build();
    spawnGrid();

    ASSERT_EQ(level->allPasta.size(), 225u);
    EXPECT_EQ(sheetsWhenSpawned, (std::vector<std::size_t>{225u}));
    EXPECT_FLOAT_EQ(level->scaleMultiplier, -2.0f);
    const float z = 1.0f + settings.pastaSpawnZOffset;

    // r = 0, j = 0: the bottom row, largest x, the picture's bottom-left pixel.
    const glm::vec3 first = sheet(0, 0).transform().position();
    EXPECT_FLOAT_EQ(first.x, 41.5f);
    EXPECT_FLOAT_EQ(first.y, -40.0f);
    EXPECT_FLOAT_EQ(first.z, z);
    EXPECT_EQ(sheet(0, 0).row, 15);
    const glm::vec3 last = sheet(14, 14).transform().position();
    EXPECT_FLOAT_EQ(last.x, -0.5f);
    EXPECT_FLOAT_EQ(last.y, 2.0f);
    EXPECT_EQ(sheet(14, 14).row, 1);

    const auto& picture = *level->currentPastaTexture;
    for (int r = 0; r < 15; ++r) {
        for (int j = 0; j < 15; ++j) {
            PastaRefs& s = sheet(r, j);
            SCOPED_TRACE(testing::Message() << "r=" << r << " j=" << j);
            EXPECT_NEAR(s.transform().position().x, 41.5f - 3.0f * static_cast<float>(j), 1e-4f);
            EXPECT_NEAR(s.transform().position().y, -40.0f + 3.0f * static_cast<float>(r), 1e-4f);
            expectColor(s.currentColor, picture.getPixel(j, r));
            expectColor(s.renderer->material().color, picture.getPixel(j, r));
            EXPECT_EQ(s.row, 15 - r);
            EXPECT_TRUE(s.sliceAble);
            EXPECT_TRUE(s.moveAble);
            EXPECT_EQ(s.sceneObject().parent(), pastaParent);
        }
    }
    // The template's scale (4, 4, 1) with the grid's addend of -2.
    const glm::vec3 scale = sheet(7, 7).transform().lossyScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

struct WhiteCase {
    const char* name;
    glm::vec4 pixel;
    glm::vec4 foundation;
    glm::vec4 expected;
};

class PastaWhiteTest : public PastaSpawnTest, public ::testing::WithParamInterface<WhiteCase> {};

TEST_P(PastaWhiteTest, WhitePixelsTakeTheFoundationColourBrightened) {
    const WhiteCase& c = GetParam();
    build();
    level->foundationColors = {c.foundation};
    level->currentPastaTexture = makePicture([&](int, int) { return c.pixel; });
    spawnGrid();
    expectColor(sheet(0, 0).currentColor, c.expected);
    expectColor(sheet(14, 14).renderer->material().color, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PastaWhiteTest,
    ::testing::Values(
        // Brightness 0.4 raised to 0.5: every channel scaled by 1.25, the foundation's alpha kept.
        WhiteCase{"WhiteToFoundation",
                  {1, 1, 1, 1},
                  {0.2f, 0.4f, 0.6f, 0.5f},
                  {0.25f, 0.5f, 0.75f, 0.5f}},
        WhiteCase{
            "BlackFoundationGivesGrey", {1, 1, 1, 1}, {0, 0, 0, 0.7f}, {0.1f, 0.1f, 0.1f, 0.7f}},
        // White in colour but transparent is not white: the pixel is used as it is.
        WhiteCase{"TransparentWhiteKept", {1, 1, 1, 0}, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 1, 0}},
        WhiteCase{"NearWhiteKept", {1, 1, 0.999f, 1}, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 0.999f, 1}}),
    [](const auto& info) { return info.param.name; });

struct LayoutCase {
    const char* name;
    Num num;
    int columns;
    glm::vec2 first;  // sheet r = 0, j = 0
    glm::vec2 last;   // sheet r = n - 1, j = n - 1
    float scaleAddend;
};

class PastaLayoutTest : public PastaSpawnTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PastaLayoutTest, GridKindSetsCountSpacingShiftAndScale) {
    const LayoutCase& c = GetParam();
    build();
    level->currentPastaNum = c.num;
    spawnGrid();
    const std::size_t n = static_cast<std::size_t>(c.columns);
    ASSERT_EQ(level->allPasta.size(), n * n);
    const glm::vec3 first = sheet(0, 0).transform().position();
    const glm::vec3 last = sheet(c.columns - 1, c.columns - 1).transform().position();
    EXPECT_NEAR(first.x, c.first.x, 1e-4f);
    EXPECT_NEAR(first.y, c.first.y, 1e-4f);
    EXPECT_NEAR(last.x, c.last.x, 1e-4f);
    EXPECT_NEAR(last.y, c.last.y, 1e-4f);
    EXPECT_EQ(sheet(0, 0).row, c.columns);
    EXPECT_FLOAT_EQ(level->scaleMultiplier, c.scaleAddend);
    // The picture is read with a stride of 15 whatever the grid's size: r = 1 starts at pixel 15.
    expectColor(sheet(1, 0).currentColor, level->currentPastaTexture->getPixel(0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PastaLayoutTest,
    ::testing::Values(
        // w = 12 and a diagonal shift of 7; no extra x shift outside the fifteen grid.
        LayoutCase{"Two", Num::two, 2, {47.0f, -47.0f}, {23.0f, -23.0f}, 5.0f},
        LayoutCase{"Ten", Num::ten, 10, {40.0f, -40.0f}, {0.4f, -0.4f}, -1.6f},
        LayoutCase{"Fifteen", Num::fifteen, 15, {41.5f, -40.0f}, {-0.5f, 2.0f}, -2.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PastaSpawnTest, TriangleLayoutColoursFromTheGradient) {
    build();
    level->currentPastaNum = Num::three;
    level->triangleLevel = true;
    level->currentGradient =
        pm::framework::Gradient({{glm::vec3(0.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}});
    spawnGrid();

    // Rows of 1, 2 and 3 sheets; w = 8, xOffset 3, triangleXOffset -15, yOffset 4.
    ASSERT_EQ(level->allPasta.size(), 6u);
    const glm::vec3 top = level->allPasta[0]->transform().position();
    EXPECT_NEAR(top.x, 8.0f * 4.0f - 15.0f + 3.0f, 1e-4f);
    EXPECT_NEAR(top.y, -3.0f - 4.0f, 1e-4f);
    EXPECT_NEAR(top.z, settings.pastaSpawnZOffset, 1e-4f);
    const int rows[] = {1, 2, 2, 3, 3, 3};
    // half = 1: row 0 takes c / n; later rows 1 - c / n past the middle, else b / n.
    const float shades[] = {0.0f, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level->allPasta[i]->row, rows[i]);
        EXPECT_NEAR(level->allPasta[i]->currentColor.r, shades[i], 1e-4f);
    }
}
