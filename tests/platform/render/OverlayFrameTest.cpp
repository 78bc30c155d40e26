/*
 * Draws overlay quads through a real renderer and reads single pixels back to check placement,
 * blending, rounding, rotation and texturing. Each test passes its submissions to draw(), which
 * wraps them in one frame and returns the image. Sample points are picked by hand just inside or
 * outside the expected outline, counted from the bottom left like the quads themselves.
 */
#include <functional>

#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/render/MeshFactory.h"

namespace pm::platform {
namespace {

using testing::colourNear;

// The members initialise in the order declared, and each of the later ones reads an earlier one,
// so they cannot be reordered freely.
struct OverlayFrameTest : ::testing::Test {
    testing::OffscreenRenderer offscreen;
    Renderer& renderer = offscreen.renderer;
    FrameSetup setup = offscreen.plainSetup();
    // plainSetup() gives the bottom and top the same colour, so this one value holds for any
    // uncovered pixel.
    glm::vec3 background = glm::vec3(setup.backgroundBottom);

    // The callback runs between begin() and end(), and the pixels are read once the frame is
    // finished.
    Image draw(const std::function<void()>& submissions) {
        renderer.begin(setup);
        submissions();
        renderer.end();
        return renderer.readPixels();
    }
    static OverlayQuad quad(glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
        OverlayQuad made;
        made.position = position;
        made.size = size;
        made.colour = colour;
        return made;
    }
};

// The rect is half open: x from 50 up to 90 and y from 100 up to 120, so (89, 119) is the last
// pixel inside and column 90 and row 120 are already background.
TEST_F(OverlayFrameTest, QuadCoversItsPixelRectCountedFromTheBottomLeft) {
    Image frame = draw([&] { renderer.overlay(quad({50, 100}, {40, 20}, {0, 1, 0, 1})); });
    EXPECT_TRUE(colourNear(frame.atFromBottom(50, 100), {0, 1, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(89, 119), {0, 1, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(49, 110), background));
    EXPECT_TRUE(colourNear(frame.atFromBottom(90, 110), background));
    EXPECT_TRUE(colourNear(frame.atFromBottom(70, 99), background));
    EXPECT_TRUE(colourNear(frame.atFromBottom(70, 120), background));
}

// The first two quads overlap for x from 60 to 109, where half blue over red gives (0.5, 0, 0.5).
// At x = 140 the same blue lies on the background and gives (0.05, 0.1, 0.65).
TEST_F(OverlayFrameTest, LaterQuadsCoverEarlierOnesAndBlend) {
    Image frame = draw([&] {
        renderer.overlay(quad({10, 10}, {100, 100}, {1, 0, 0, 1}));
        renderer.overlay(quad({60, 10}, {100, 100}, {0, 0, 1, 0.5f}));
        renderer.overlay(quad({10, 200}, {50, 50}, {0, 0, 1, 1}));
        renderer.overlay(quad({10, 200}, {50, 50}, {1, 1, 0, 1}));
    });
    EXPECT_TRUE(colourNear(frame.atFromBottom(30, 50), {1, 0, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(80, 50), {0.5f, 0, 0.5f}, 4));
    EXPECT_TRUE(colourNear(frame.atFromBottom(140, 50), glm::mix(background, {0, 0, 1}, 0.5f), 4));
    EXPECT_TRUE(colourNear(frame.atFromBottom(30, 220), {1, 1, 0}));
}

TEST_F(OverlayFrameTest, OverlayIsDrawnOverTheScene) {
    MeshId box = renderer.uploadMesh(MeshFactory::box({4, 4, 4}));
    Image frame = draw([&] {
        // Submitted before the box on purpose: the overlay must end up on top whatever the order
        // of the calls.
        renderer.overlay(quad({125, 230}, {20, 20}, {1, 0, 1, 1}));
        renderer.submit(box, glm::mat4(1.0f), {0, 1, 0, 1});
    });
    EXPECT_TRUE(colourNear(frame.atFromBottom(135, 240), {1, 0, 1}));
}

// The circle has centre (70, 70) and radius 50: (70, 22) is 48 away and inside, (25, 25) about 63
// away and outside. The rounded quad's corner arc is centred on (165, 35) with radius 15, and
// (152, 22) lies about 18 from it.
TEST_F(OverlayFrameTest, RoundedCornersAndCircles) {
    OverlayQuad circle = quad({20, 20}, {100, 100}, {1, 1, 1, 1});
    circle.cornerRadius = 1000.0f;  // more than half the side: a circle
    OverlayQuad rounded = quad({150, 20}, {100, 60}, {1, 1, 1, 1});
    rounded.cornerRadius = 15.0f;
    Image frame = draw([&] {
        renderer.overlay(circle);
        renderer.overlay(rounded);
    });
    EXPECT_TRUE(colourNear(frame.atFromBottom(70, 70), {1, 1, 1}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(70, 22), {1, 1, 1}));    // edge midpoint
    EXPECT_TRUE(colourNear(frame.atFromBottom(25, 25), background));   // outside the circle
    EXPECT_TRUE(colourNear(frame.atFromBottom(152, 22), background));  // rounded off
    EXPECT_TRUE(colourNear(frame.atFromBottom(155, 50), {1, 1, 1}));   // straight edge
}

TEST_F(OverlayFrameTest, RotationTurnsAnticlockwiseAboutThePivot) {
    OverlayQuad bar = quad({85, 235}, {100, 10}, {1, 1, 0, 1});  // centred on (135, 240)
    // The upright bar covers x 130 to 140 and y 190 to 290. So (135, 280) is now inside, while
    // (175, 240), which the unturned bar would cover, is not.
    bar.rotationDegrees = 90.0f;
    OverlayQuad flag = quad({20, 400}, {60, 10}, {0, 1, 1, 1});
    flag.pivot = {0, 0};
    flag.rotationDegrees = 45.0f;
    Image frame = draw([&] {
        renderer.overlay(bar);
        renderer.overlay(flag);
    });
    EXPECT_TRUE(colourNear(frame.atFromBottom(135, 280), {1, 1, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(175, 240), background));
    // Turned about its bottom-left corner, the flag points up and to the right.
    EXPECT_TRUE(colourNear(frame.atFromBottom(20 + 28, 400 + 32), {0, 1, 1}));
    // Inside the flag if it were not turned: 50 along and 3 up from its corner.
    EXPECT_TRUE(colourNear(frame.atFromBottom(70, 403), background));
}

TEST_F(OverlayFrameTest, TexturesAreSampledThroughTheUvRect) {
    Image picture(2, 2);
    picture.at(0, 0) = {255, 0, 0, 255};  // top-left
    picture.at(1, 0) = {0, 255, 0, 255};  // top-right
    picture.at(0, 1) = {0, 0, 255, 255};  // bottom-left
    picture.at(1, 1) = {255, 255, 255, 255};
    // Nearest filtering keeps the four texels as flat quadrants, so samples well inside them give
    // pure colours.
    TextureId texture = renderer.createTexture(picture, TextureFilter::nearest);
    OverlayQuad whole = quad({10, 10}, {100, 100}, {1, 1, 1, 1});
    whole.texture = texture;
    OverlayQuad topRight = quad({150, 10}, {50, 50}, {1, 1, 1, 1});
    topRight.texture = texture;
    // v grows upwards, although the image's row 0 is its top, so the upper half of both ranges
    // selects the green texel.
    topRight.uvRect = {0.5f, 0.5f, 1.0f, 1.0f};
    Image frame = draw([&] {
        renderer.overlay(whole);
        renderer.overlay(topRight);
    });
    EXPECT_TRUE(colourNear(frame.atFromBottom(30, 90), {1, 0, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(90, 90), {0, 1, 0}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(30, 30), {0, 0, 1}));
    EXPECT_TRUE(colourNear(frame.atFromBottom(175, 35), {0, 1, 0}));
    EXPECT_EQ(renderer.stats().drawCalls, 1) << "neighbours sharing a texture are one draw";
}

TEST_F(OverlayFrameTest, UpdatedTextureShowsItsNewPixels) {
    TextureId texture = renderer.createTexture(Image(1, 1, {255, 0, 0, 255}));
    // The new image also has another size, so the same id must take on the new dimensions as well
    // as the new pixels.
    renderer.updateTexture(texture, Image(2, 1, {0, 0, 255, 255}));
    OverlayQuad shown = quad({10, 10}, {50, 50}, {1, 1, 1, 1});
    shown.texture = texture;
    Image frame = draw([&] { renderer.overlay(shown); });
    EXPECT_TRUE(colourNear(frame.atFromBottom(35, 35), {0, 0, 1}));
    EXPECT_EQ(renderer.textureSize(texture), glm::ivec2(2, 1));
}

}  // namespace
}  // namespace pm::platform
