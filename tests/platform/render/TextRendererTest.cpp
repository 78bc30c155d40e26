/*
 * Draws labels into an offscreen frame, reads the pixels back and compares where they are lit with
 * what TextRenderer measured. The fixture's drawOnBlack puts the submissions between begin and end
 * on a black background, and inkOf then finds the bounding box of the bright pixels. Further tests
 * cover the texture cache, including a label evicted before its frame is drawn, and the error for
 * a missing font.
 */
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/render/FontLocator.h"

namespace pm::platform {
namespace {

struct TextRendererTest : ::testing::Test {
    // The order of these members matters: they are initialised from top to bottom, renderer refers
    // into offscreen, and text is built on renderer.
    testing::OffscreenRenderer offscreen;
    Renderer& renderer = offscreen.renderer;
    TextRenderer text{renderer};

    Image drawOnBlack(const std::function<void()>& submissions) {
        FrameSetup setup = offscreen.plainSetup();
        // Both ends of the background are black, so it adds no bright pixels to the ink.
        setup.backgroundBottom = setup.backgroundTop = {0, 0, 0, 1};
        renderer.begin(setup);
        submissions();
        renderer.end();
        return renderer.readPixels();
    }
};

// Starts inside out, so the first lit pixel sets both corners. If nothing is lit the box stays
// that way and count is 0, so count tells whether the corners mean anything.
struct InkBox {
    glm::ivec2 low{INT32_MAX}, high{INT32_MIN};
    int count = 0;
};

// Where the frame is brighter than the black background, in pixels from the bottom-left,
// between columns fromX and toX.
InkBox inkOf(const Image& frame, int fromX = 0, int toX = INT32_MAX) {
    InkBox ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = std::max(fromX, 0); x < std::min(toX, frame.width); ++x) {
            const Rgba8& pixel = frame.atFromBottom(x, y);
            // Judges by the brightest channel, so coloured text counts too, and leaves out the
            // faint pixels at the smoothed edges of glyphs.
            if (std::max({pixel.r, pixel.g, pixel.b}) < 100) continue;
            ink.low = glm::min(ink.low, glm::ivec2(x, y));
            ink.high = glm::max(ink.high, glm::ivec2(x, y));
            ++ink.count;
        }
    return ink;
}

TEST_F(TextRendererTest, LabelShowsUpInsideItsMeasuredBox) {
    glm::ivec2 size = text.measure("HOLD TO CUT", 32);
    glm::vec2 anchor(135, 240);
    Image frame = drawOnBlack([&] { text.draw("HOLD TO CUT", 32, anchor, {1, 1, 1, 1}); });
    InkBox ink = inkOf(frame);
    ASSERT_GT(ink.count, 200) << "no text was drawn";
    // Without an alignment argument the box is centred on the anchor, so it reaches half its size
    // to each side. The checks allow one pixel for rounding.
    glm::vec2 low = anchor - glm::vec2(size) * 0.5f, high = anchor + glm::vec2(size) * 0.5f;
    EXPECT_GE(ink.low.x, low.x - 1);
    EXPECT_GE(ink.low.y, low.y - 1);
    EXPECT_LE(ink.high.x, high.x + 1);
    EXPECT_LE(ink.high.y, high.y + 1);
    // Capitals fill most of the box's width and a good part of its height.
    EXPECT_GT(ink.high.x - ink.low.x, size.x * 0.85f);
    EXPECT_GT(ink.high.y - ink.low.y, size.y * 0.5f);
}

TEST_F(TextRendererTest, AlignmentPutsTheChosenPointOfTheBoxOnTheAnchor) {
    struct Case {
        glm::vec2 alignment;
        const char* name;
    };
    const Case cases[] = {{{0, 0}, "bottom-left"}, {{1, 1}, "top-right"}, {{0, 1}, "top-left"}};
    glm::ivec2 size = text.measure("Level 12", 28);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec2 anchor(135, 240);
        InkBox ink = inkOf(drawOnBlack([&] {
            text.draw("Level 12", 28, anchor, {1, 1, 1, 1}, c.alignment);
        }));
        // The alignment is the fraction of the box that lies left of and below the anchor. With
        // {0, 1} the box starts at x = 135 and ends at y = 240; with {1, 1} it ends at the anchor
        // in both directions.
        glm::vec2 low = anchor - c.alignment * glm::vec2(size);
        EXPECT_GE(ink.low.x, low.x - 1);
        EXPECT_LE(ink.high.x, low.x + size.x + 1);
        EXPECT_GE(ink.low.y, low.y - 1);
        EXPECT_LE(ink.high.y, low.y + size.y + 1);
    }
}

TEST_F(TextRendererTest, ColourTintsTheWhiteGlyphs) {
    Image frame = drawOnBlack([&] { text.draw("SLIDE", 40, {135, 240}, {1, 0, 0, 1}); });
    int red = 0;
    for (const Rgba8& pixel : frame.pixels) {
        // Holds for background pixels as well as glyphs: a red tint leaves white glyphs without
        // green or blue, and black has none.
        EXPECT_LE(std::max(pixel.g, pixel.b), 0);
        red += pixel.r > 200;
    }
    EXPECT_GT(red, 100);
}

TEST_F(TextRendererTest, MeasureGrowsWithTextAndSize) {
    EXPECT_GT(text.measure("Level 100", 30).x, text.measure("Level 1", 30).x);
    EXPECT_GT(text.measure("A", 60).y, text.measure("A", 30).y);
    EXPECT_EQ(text.measure("", 30).x, 0);
    EXPECT_GT(text.measure("", 30).y, 0) << "an empty line still has a height";
    EXPECT_EQ(text.texture("Level 1", 30).size, text.measure("Level 1", 30));
}

TEST_F(TextRendererTest, TexturesAreCachedPerTextAndSize) {
    TextTexture first = text.texture("HOLD TO CUT", 32);
    EXPECT_EQ(text.texture("HOLD TO CUT", 32).texture, first.texture);
    // One step in size is enough to need another texture, so the size is part of the cache key
    // along with the text.
    EXPECT_NE(text.texture("HOLD TO CUT", 33).texture, first.texture);
    EXPECT_FALSE(text.texture("", 32).texture.valid());
}

TEST(TextRendererCacheTest, EvictedLabelsStillDrawInTheFrameThatUsedThem) {
    testing::OffscreenRenderer offscreen;
    // The last argument limits the cache to one texture.
    TextRenderer text(offscreen.renderer, {}, 1);
    FrameSetup setup = offscreen.plainSetup();
    setup.backgroundBottom = setup.backgroundTop = {0, 0, 0, 1};
    auto frameOf = [&](bool withSecondLabel) {
        offscreen.renderer.begin(setup);
        text.draw("LEFT", 24, {60, 240}, {1, 1, 1, 1});
        // With a cache of one, this evicts the texture of "LEFT" while it is still to be drawn.
        if (withSecondLabel) text.draw("WWWWW", 24, {200, 240}, {1, 1, 1, 1});
        offscreen.renderer.end();
        return offscreen.renderer.readPixels();
    };
    Image alone = frameOf(false);
    Image evicted = frameOf(true);
    EXPECT_EQ(text.cachedCount(), 1u);
    // Makes sure the label was drawn at all; two blank frames would pass the comparison below.
    ASSERT_GT(inkOf(alone, 0, 120).count, 50);
    // Compares only the columns left of 120, around the first label at x = 60. The second label is
    // centred on x = 200.
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(evicted.atFromBottom(x, y), alone.atFromBottom(x, y))
                << "the evicted label changed at " << x << ", " << y;
}

TEST(TextRendererFontTest, MissingFontIsAClearError) {
    testing::OffscreenRenderer offscreen;
    try {
        TextRenderer text(offscreen.renderer, "no-such-font.ttf");
        // Reached only if the constructor returns. FAIL records the failure and leaves the test
        // without throwing, so the handler below does not swallow it.
        FAIL() << "a missing font must throw";
    } catch (const std::runtime_error& error) {
        // The message has to name the font that was asked for.
        EXPECT_NE(std::string(error.what()).find("no-such-font.ttf"), std::string::npos);
    }
    EXPECT_EQ(FontLocator::dejaVuSansBold().filename(), "DejaVuSans-Bold.ttf");
}

}  // namespace
}  // namespace pm::platform
