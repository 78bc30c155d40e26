/*
 * Checks the grid of sheets that is built when StartMainGame is raised: how many there are, and
 * their places, row numbers, scale and colours. A test builds the scene, changes the level's
 * fields and only then calls spawnGrid, because the spawn works from those fields. Square grids
 * take their colours from a picture and replace pure white with a brightened foundation colour,
 * while triangles are coloured from a gradient. Sheets are found in level->allPasta by position,
 * so the order of spawning is part of what the tests fix.
 */
#include <cstddef>

#include <gtest/gtest.h>

#include "common/ColorFunctions.h"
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
    // A list rather than a single number, so a second announcement would show as an extra entry.
    std::vector<std::size_t> sheetsWhenSpawned;

    void spawnGrid() {
        // The handler is added before the raise, since the grid is announced while StartMainGame
        // is being handled.
        level->AllPastaSpawned.add<&PastaSpawnTest::AllPastaSpawned>(this);
        level->StartMainGame.raise();
    }
    // Finds a sheet of a square grid, which is stored row after row from the bottom. It is usable
    // only after spawnGrid, when columnNum fits the grid: with 15 columns, (14, 14) is index 224,
    // the last one. Triangle rows differ in length, so this index does not suit them.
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
    // One entry of 225 means that the announcement came once, and only after the last sheet had
    // been added.
    EXPECT_EQ(sheetsWhenSpawned, (std::vector<std::size_t>{225u}));
    EXPECT_FLOAT_EQ(level->scaleMultiplier, -2.0f);
    // Square grids stand 1 unit further along z than the configured offset; triangles use the
    // offset alone.
    const float z = 1.0f + settings.pastaSpawnZOffset;

    // r = 0, j = 0: the bottom row, largest x, the picture's bottom-left pixel.
    const glm::vec3 first = sheet(0, 0).transform().position();
    EXPECT_FLOAT_EQ(first.x, 41.5f);
    EXPECT_FLOAT_EQ(first.y, -40.0f);
    EXPECT_FLOAT_EQ(first.z, z);
    EXPECT_EQ(sheet(0, 0).row, 15);
    const glm::vec3 last = sheet(14, 14).transform().position();
    // Fourteen steps of 3 lead from 41.5 to -0.5 in x, and from -40 to 2 in y.
    EXPECT_FLOAT_EQ(last.x, -0.5f);
    EXPECT_FLOAT_EQ(last.y, 2.0f);
    // Row numbers count down from the top although spawning goes up from the bottom, so the last
    // sheet spawned is in row 1.
    EXPECT_EQ(sheet(14, 14).row, 1);

    const auto& picture = *level->currentPastaTexture;
    for (int r = 0; r < 15; ++r) {
        for (int j = 0; j < 15; ++j) {
            PastaRefs& s = sheet(r, j);
            SCOPED_TRACE(testing::Message() << "r=" << r << " j=" << j);
            EXPECT_NEAR(s.transform().position().x, 41.5f - 3.0f * static_cast<float>(j), 1e-4f);
            EXPECT_NEAR(s.transform().position().y, -40.0f + 3.0f * static_cast<float>(r), 1e-4f);
            // The pixel's x follows the column j, while the sheet's own x falls as j grows. The
            // colour is checked on the component and on the material, because both hold it.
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

// A picture filled with one pixel value, the foundation colour on offer, and the colour that the
// sheets should end up with.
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
    // The picture is uniform, so the first and the last sheet must agree whichever pixels they
    // read.
    level->currentPastaTexture = makePicture([&](int, int) { return c.pixel; });
    spawnGrid();
    expectColor(sheet(0, 0).currentColor, c.expected);
    expectColor(sheet(14, 14).renderer->material().color, c.expected);
}

// Brightness rises by 0.1. Black has no channel that could be scaled, so it becomes 0.1 in each
// instead. One channel at 0.999 is enough for a pixel not to count as white.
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

// One kind of grid with its expected extent. Checking only the first and the last sheet is enough
// to fix both the spacing and the shift of a regular layout.
struct LayoutCase {
    const char* name;
    Num num;
    bool triangle;
    // The shape also affects the size: the square grid of five has an addend of 1.2 for shape 2
    // but 0.9 for shape 0.
    int pastaIndex;
    int sheets;
    glm::vec2 first;  // square: r = 0, j = 0; triangle: the top sheet
    glm::vec2 last;   // square: r = n - 1, j = n - 1; triangle: the last sheet of the bottom row
    float scaleAddend;
};

class PastaLayoutTest : public PastaSpawnTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PastaLayoutTest, GridKindSetsCountSpacingShiftAndScale) {
    const LayoutCase& c = GetParam();
    build();
    level->currentPastaNum = c.num;
    level->triangleLevel = c.triangle;
    level->pastaIndex = c.pastaIndex;
    // Six equal templates give each shape index in the table an entry with the same base scale, so
    // a difference in size can only come from the addend.
    level->pastaPrefabs.assign(6, sheetTemplate());
    // Needed by the triangle rows, which take their colours from it. Square rows read the picture.
    level->currentGradient =
        pm::framework::Gradient({{glm::vec3(0.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}});
    spawnGrid();
    // A square of n has n * n sheets and a triangle n * (n + 1) / 2, so fifteen gives 225 or 120.
    ASSERT_EQ(level->allPasta.size(), static_cast<std::size_t>(c.sheets));
    const glm::vec3 first = level->allPasta.front()->transform().position();
    const glm::vec3 last = level->allPasta.back()->transform().position();
    // Traced for TwoSquare with w = 12 and an xOffset of 7: the first sheet is at 40 + 7 = 47 and
    // -40 - 7 = -47, the last at 40 - 24 + 7 = 23 and -40 + 24 - 7 = -23.
    EXPECT_NEAR(first.x, c.first.x, 1e-4f);
    EXPECT_NEAR(first.y, c.first.y, 1e-4f);
    EXPECT_NEAR(last.x, c.last.x, 1e-4f);
    EXPECT_NEAR(last.y, c.last.y, 1e-4f);
    EXPECT_NEAR(first.z, settings.pastaSpawnZOffset + (c.triangle ? 0.0f : 1.0f), 1e-4f);
    EXPECT_FLOAT_EQ(level->scaleMultiplier, c.scaleAddend);
    // The template's (4, 4, 1) with the addend on x and y only.
    const glm::vec3 scale = level->allPasta.back()->transform().lossyScale();
    // TenSquare, for example, ends at 4 - 1.6 = 2.4.
    EXPECT_FLOAT_EQ(scale.x, 4.0f + c.scaleAddend);
    EXPECT_FLOAT_EQ(scale.y, 4.0f + c.scaleAddend);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    if (!c.triangle) {
        // Squares are spawned from the bottom row up and triangles from the top row down, so the
        // row numbers at the two ends of the list are swapped between the kinds.
        EXPECT_EQ(level->allPasta.front()->row, spawn->columnNum);
        EXPECT_EQ(level->allPasta.back()->row, 1);
        // The picture is read with a stride of 15 whatever the grid's size: r = 1 starts at
        // pixel 15.
        expectColor(sheet(1, 0).currentColor, level->currentPastaTexture->getPixel(0, 1));
    } else {
        EXPECT_EQ(level->allPasta.front()->row, 1);
        EXPECT_EQ(level->allPasta.back()->row, spawn->columnNum);
    }
}

// Square: (40 - 2wj + xOffset, -40 + 2wr - xOffset), and 1.5 more in x for fifteen.
// Triangle: (2wc + w(n + 1 - b) + triangleXOffset + xOffset, -2wb - xOffset - yOffset); a field
// a row does not set stays zero in a fresh component.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PastaLayoutTest,
    ::testing::Values(
        LayoutCase{"TwoSquare", Num::two, false, 3, 4, {47, -47}, {23, -23}, 5.0f},
        LayoutCase{"TwoTriangle", Num::two, true, 0, 3, {20.5f, -7}, {32.5f, -31}, 5.0f},
        LayoutCase{"TwoTriangleShapeThree", Num::two, true, 3, 3, {20.5f, -7}, {32.5f, -31}, 3.0f},
        LayoutCase{"ThreeSquare", Num::three, false, 0, 9, {43, -43}, {11, -11}, 2.5f},
        LayoutCase{"ThreeTriangle", Num::three, true, 0, 6, {20, -7}, {36, -39}, 2.5f},
        LayoutCase{"FourSquareShapeThree", Num::four, false, 3, 16, {40, -40}, {4, -4}, 1.4f},
        LayoutCase{"FourTriangle", Num::four, true, 0, 10, {20, -4}, {38, -40}, 1.4f},
        LayoutCase{"FourTriangleShapeThree", Num::four, true, 3, 10, {20, -4}, {38, -40}, 1.1f},
        LayoutCase{"FiveSquare", Num::five, false, 2, 25, {40, -40}, {0, 0}, 1.2f},
        LayoutCase{"FiveSquareShapeZero", Num::five, false, 0, 25, {40, -40}, {0, 0}, 0.9f},
        LayoutCase{"FiveTriangleShapeOne", Num::five, true, 1, 15, {20, -1}, {40, -41}, 0.0f},
        LayoutCase{"SixSquare", Num::six, false, 0, 36, {40, -40}, {0, 0}, 0.0f},
        LayoutCase{"SixSquareShapeOne", Num::six, false, 1, 36, {40, -40}, {0, 0}, -0.8f},
        LayoutCase{"SixTriangle", Num::six, true, 2, 21, {20, -1}, {40, -41}, 0.0f},
        LayoutCase{"TenSquare", Num::ten, false, 0, 100, {40, -40}, {0.4f, -0.4f}, -1.6f},
        LayoutCase{"TenTriangle", Num::ten, true, 0, 55, {24.2f, 0}, {44, -39.6f}, -1.6f},
        LayoutCase{"FifteenSquare", Num::fifteen, false, 0, 225, {41.5f, -40}, {-0.5f, 2}, -2.0f},
        LayoutCase{"FifteenTriangle", Num::fifteen, true, 0, 120, {24, 0}, {45, -42}, -2.0f}),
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
    // 32 - 15 + 3 gives 20, the same place as in the ThreeTriangle row of the layout table.
    EXPECT_NEAR(top.x, 8.0f * 4.0f - 15.0f + 3.0f, 1e-4f);
    EXPECT_NEAR(top.y, -3.0f - 4.0f, 1e-4f);
    EXPECT_NEAR(top.z, settings.pastaSpawnZOffset, 1e-4f);
    const int rows[] = {1, 2, 2, 3, 3, 3};
    // half = 1: row 0 takes c / n; later rows 1 - c / n past the middle, else b / n.
    const float shades[] = {0.0f, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    // With b as the row and c as the place in it, row 0 gives 0 / 3. Both sheets of row 1 give 1 /
    // 3. In row 2 the first two give 2 / 3, and c = 2 lies past the middle, so it gives 1 - 2 / 3.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level->allPasta[i]->row, rows[i]);
        // The gradient runs evenly from black to white, so the red channel equals the position at
        // which it was read.
        EXPECT_NEAR(level->allPasta[i]->currentColor.r, shades[i], 1e-4f);
    }
}

namespace {

// A sheet with the inside face and the particle object that only the triangle layout uses.
pm::framework::Template<PastaRefs> sheetWithExtras() {
    return {"Sheet", [](pm::framework::SceneObject& root) {
                root.transform().setLocalScale({4.0f, 4.0f, 1.0f});
                auto& refs = root.addComponent<PastaRefs>();
                refs.renderer = &root.addComponent<pm::framework::MeshRenderer>();
                auto& inside = root.engine().createObject("Inside", &root);
                refs.insideRenderer = &inside.addComponent<pm::framework::MeshRenderer>();
                // A known grey, so an inside face that the spawn leaves alone can be told from one
                // it has coloured.
                refs.insideRenderer->material().color = {0.5f, 0.5f, 0.5f, 1.0f};
                auto& particle = root.engine().createObject("Particle", &root);
                // The particles start switched off, so finding them active later means that the
                // level's flag turned them on.
                particle.setActive(false);
                refs.pastaParticleObject = &particle;
            }};
}

struct ExtrasCase {
    const char* name;
    int pastaIndex;
    bool particle;
};

class PastaTriangleExtrasTest : public PastaSpawnTest,
                                public ::testing::WithParamInterface<ExtrasCase> {};

}  // namespace

TEST_P(PastaTriangleExtrasTest, ShapeFiveBrightensTheInsideAndTheHubSwitchesTheParticles) {
    const ExtrasCase& c = GetParam();
    build();
    level->currentPastaNum = Num::three;
    level->triangleLevel = true;
    level->pastaIndex = c.pastaIndex;
    level->pastaParticle = c.particle;
    // Shape 5 uses the last of these six entries, so a shorter list would not reach it.
    level->pastaPrefabs.assign(6, sheetWithExtras());
    // Both ends have three different channels, so a brightened inside that lost its tint would be
    // noticed.
    level->currentGradient = pm::framework::Gradient(
        {{glm::vec3(0.1f, 0.2f, 0.3f), 0.0f}, {glm::vec3(0.3f, 0.4f, 0.5f), 1.0f}});
    spawnGrid();
    ASSERT_EQ(level->allPasta.size(), 6u);
    for (const auto& ref : level->allPasta) {
        const PastaRefs& s = *ref;
        const glm::vec4 colour = s.currentColor;
        // The expected inside is worked out from the sheet's own colour, so the gradient need not
        // be evaluated again here. For shape 5 the brightness goes up by 0.5, from 0.2 to 0.7 for
        // the first gradient colour; for other shapes the template's grey must remain.
        const glm::vec4 inside =
            c.pastaIndex == 5
                ? GAME::Common::withBrightness(colour, GAME::Common::brightness(colour) + 0.5f)
                : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        expectColor(s.insideRenderer->material().color, inside);
        EXPECT_EQ(s.pastaParticleObject->activeSelf(), c.particle);
    }
}

// Shape 4 is there to show that the brightening belongs to shape 5 alone. The particle row uses
// shape 0, so the flag is seen to work without that shape.
INSTANTIATE_TEST_SUITE_P(Cases, PastaTriangleExtrasTest,
                         ::testing::Values(ExtrasCase{"ShapeFive", 5, false},
                                           ExtrasCase{"ShapeFour", 4, false},
                                           ExtrasCase{"Particles", 0, true}),
                         [](const auto& info) { return info.param.name; });
