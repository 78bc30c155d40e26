/*
 * Renders small scenes offscreen and compares pixels and draw statistics with what the camera and
 * the lighting formula predict. A test builds a FrameSetup, passes its submissions to draw(),
 * projects world points to find the pixels to sample, and works out the expected colour with
 * litColour(). The statistics are read after the frame and show how far submissions were merged
 * into shared draws. The last tests cover calls made out of order or with bad data, and the same
 * renderer on OpenGL ES.
 */
#include <array>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ParticleEmitter.h"

namespace pm::platform {
namespace {

using testing::colourNear;
using testing::litColour;

glm::mat4 at(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// GoogleTest builds the fixture anew for each test, so each gets its own window, renderer and box.
// The offscreen member must stay first: the two references bind to its parts, and the box is
// uploaded through the renderer.
struct RendererFrameTest : ::testing::Test {
    testing::OffscreenRenderer offscreen;
    Renderer& renderer = offscreen.renderer;
    Camera& camera = offscreen.camera;
    // Two units a side, so unscaled and unturned its front face lies one unit nearer the camera
    // than its centre. That is why samples subtract 1 from z.
    MeshId box = renderer.uploadMesh(MeshFactory::box({2, 2, 2}));

    Image draw(const FrameSetup& setup, const std::function<void()>& submissions) {
        renderer.begin(setup);
        submissions();
        renderer.end();
        return renderer.readPixels();
    }
    // Follows the camera's own projection, so tests can name world points. The helper clamps to
    // the frame: a point off screen reads an edge pixel instead of failing.
    Rgba8 pixelAt(const Image& frame, glm::vec3 world) const {
        return testing::OffscreenRenderer::pixelAt(frame, glm::vec2(camera.worldToScreen(world)));
    }
};

TEST_F(RendererFrameTest, BoxShowsItsLitColourWhereItProjectsAndBackgroundElsewhere) {
    FrameSetup setup = offscreen.plainSetup();
    glm::vec3 colour(0.8f, 0.3f, 0.1f);
    glm::vec3 centre(1.5f, 2.0f, 5.0f);
    Image frame = draw(setup, [&] { renderer.submit(box, at(centre), glm::vec4(colour, 1)); });

    // The camera sits at z = -10, so the face it sees has the normal -z.
    glm::vec3 front = litColour(colour, {0, 0, -1}, setup);
    EXPECT_TRUE(colourNear(pixelAt(frame, centre - glm::vec3(0, 0, 1)), front));
    // The front face's edges land where the camera puts them: just inside is box, just
    // outside is background.
    glm::vec3 corner = camera.worldToScreen(centre + glm::vec3(1, 1, -1));
    glm::vec3 background(setup.backgroundBottom);
    // Two pixels either way along the diagonal leave room for rounding at the edge, yet would
    // reveal a box drawn a few pixels out of place.
    EXPECT_TRUE(
        colourNear(testing::OffscreenRenderer::pixelAt(frame, glm::vec2(corner) - 2.0f), front));
    EXPECT_TRUE(colourNear(testing::OffscreenRenderer::pixelAt(frame, glm::vec2(corner) + 2.0f),
                           background));
    EXPECT_TRUE(colourNear(frame.at(0, 0), background));
    EXPECT_TRUE(colourNear(frame.at(frame.width - 1, frame.height - 1), background));
    EXPECT_EQ(renderer.stats().drawCalls, 1);
}

TEST_F(RendererFrameTest, SidesFacingTheLightAreBrighterThanThoseFacingAway) {
    FrameSetup setup = offscreen.plainSetup();
    setup.lightDirection = {1, 0, 0};  // travelling towards +x: lights the -x side
    camera.position = {0, 0, -10};
    camera.rotation = glm::angleAxis(glm::radians(0.0f), glm::vec3(0, 1, 0));
    // The turn brings an upright edge to the front, with the two visible face centres about 0.7 to
    // each side and 0.7 nearer than the middle.
    glm::mat4 turned = glm::rotate(at({0, 0, 0}), glm::radians(45.0f), glm::vec3(0, 1, 0));
    Image frame = draw(setup, [&] { renderer.submit(box, turned, glm::vec4(1)); });
    // Turned 45 degrees, the box shows its -x face on the left and its -z face on the right.
    glm::vec3 leftFace = camera.worldToScreen({-0.7f, 0, -0.7f});
    glm::vec3 rightFace = camera.worldToScreen({0.7f, 0, -0.7f});
    // This normal meets the light at 45 degrees, so the Lambert term is about 0.71.
    glm::vec3 lit = litColour(glm::vec3(1), glm::normalize(glm::vec3(-1, 0, -1)), setup);
    // Here the dot product is about -0.71 and is clamped to 0, which leaves ambient light alone.
    glm::vec3 unlit = litColour(glm::vec3(1), glm::normalize(glm::vec3(1, 0, -1)), setup);
    EXPECT_TRUE(colourNear(testing::OffscreenRenderer::pixelAt(frame, glm::vec2(leftFace)), lit));
    EXPECT_TRUE(
        colourNear(testing::OffscreenRenderer::pixelAt(frame, glm::vec2(rightFace)), unlit));
}

TEST_F(RendererFrameTest, GradientRunsFromBottomToTop) {
    FrameSetup setup = offscreen.plainSetup();
    setup.backgroundBottom = {1, 0, 0, 1};
    setup.backgroundTop = {0, 0, 1, 1};
    // With nothing submitted, the frame is just the background.
    Image frame = draw(setup, [] {});
    EXPECT_TRUE(colourNear(frame.atFromBottom(10, 0), {1, 0, 0}, 4));
    EXPECT_TRUE(colourNear(frame.atFromBottom(10, frame.height - 1), {0, 0, 1}, 4));
    EXPECT_TRUE(colourNear(frame.atFromBottom(10, frame.height / 2), {0.5f, 0, 0.5f}, 4));
}

// Three submissions of one mesh should become one instanced draw. The colours are checked per
// clone because sharing a draw must not make the clones share a colour.
TEST_F(RendererFrameTest, ClonesOfOneMeshKeepTheirOwnColoursInOneDraw) {
    FrameSetup setup = offscreen.plainSetup();
    const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const glm::vec3 places[] = {{-3, 0, 5}, {0, 0, 5}, {3, 0, 5}};
    Image frame = draw(setup, [&] {
        for (int i = 0; i < 3; ++i) renderer.submit(box, at(places[i]), glm::vec4(colours[i], 1));
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(colourNear(pixelAt(frame, places[i] - glm::vec3(0, 0, 1)),
                               litColour(colours[i], {0, 0, -1}, setup)))
            << "clone " << i;
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().instances, 3);
}

TEST_F(RendererFrameTest, NineHundredObjectsCostAHandfulOfDrawCalls) {
    FrameSetup setup = offscreen.plainSetup();
    setup.shadows.enabled = true;
    setup.shadows.groundY = -20.0f;
    // The boxes hang 13 to 27 units above the ground, well within this height, and the capsules
    // lie in between.
    setup.shadows.fadeHeight = 100.0f;
    MeshId capsule = renderer.uploadMesh(MeshFactory::capsule(0.1f, 0.5f, Axis::z));
    draw(setup, [&] {
        // A grid of 15 by 15: the remainder gives the column and the integer division the row.
        for (int i = 0; i < 225; ++i)
            renderer.submit(box,
                            at({(i % 15) - 7.0f, (i / 15) - 7.0f, 30}) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.4f)),
                            {0.9f, 0.8f, 0.3f, 1}, true);
        // 27 columns by 25 rows, which with the 225 boxes makes 900.
        for (int i = 0; i < 675; ++i)
            renderer.submit(capsule, at({(i % 27) * 0.5f - 6.5f, (i / 27) * 0.5f - 6, 20}),
                            {0.9f, 0.6f, 0.2f, 1}, true);
    });
    EXPECT_EQ(renderer.stats().instances, 900);
    EXPECT_EQ(renderer.stats().shadows, 900);
    EXPECT_EQ(renderer.stats().drawCalls, 3) << "one per mesh and one for all shadows";
}

TEST_F(RendererFrameTest, SubmeshesOfOneMeshTakeTheirSlotColours) {
    MeshData part = MeshFactory::box({1, 1, 1});
    MeshBuilder builder;
    // Centres at -2.25, -0.75, 0.75 and 2.25 leave gaps of half a unit between the unit boxes, so
    // a sample cannot fall on a neighbour.
    for (int slot = 0; slot < 4; ++slot) builder.add(part, at({slot * 1.5f - 2.25f, 0, 0}), slot);
    MeshId truck = renderer.uploadMesh(builder.build());
    FrameSetup setup = offscreen.plainSetup();
    const std::array<glm::vec4, 4> colours = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1),
                                              glm::vec4(0, 0, 1, 1), glm::vec4(1, 1, 0, 1)};
    Image frame = draw(setup, [&] { renderer.submit({truck, at({0, 0, 2}), colours, {}, false}); });
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(colourNear(pixelAt(frame, {slot * 1.5f - 2.25f, 0, 1.5f}),
                               litColour(glm::vec3(colours[slot]), {0, 0, -1}, setup)))
            << "slot " << slot;
    // Unlike clones of a mesh, the slots are separate ranges of it, and each one costs a draw.
    EXPECT_EQ(renderer.stats().drawCalls, 4);
}

TEST_F(RendererFrameTest, BlendedItemsShowWhatIsBehindButNotWhatIsInFront) {
    FrameSetup setup = offscreen.plainSetup();
    // Full ambient light and no directional light make a surface show its submitted colour, so the
    // blend can be worked out directly.
    setup.ambient = glm::vec3(1.0f);
    setup.lightColour = glm::vec3(0.0f);
    Image frame = draw(setup, [&] {
        renderer.submit(box, at({-2, 0, 10}), {0, 0, 1, 1});    // behind the glass
        renderer.submit(box, at({-2, 0, 5}), {1, 0, 0, 0.5f});  // glass
        renderer.submit(box, at({2, 0, 5}), {0, 1, 0, 1});      // in front of the glass
        // Submitted last, yet it must stay hidden: blended items still have to be tested against
        // the depth of the opaque ones.
        renderer.submit(box, at({2, 0, 10}), {1, 0, 0, 0.5f});  // hidden glass
    });
    // Half red glass over blue gives (0.5, 0, 0.5). Both samples lie on the front faces of the
    // nearer boxes, at z = 4.
    EXPECT_TRUE(colourNear(pixelAt(frame, {-2, 0, 4}), {0.5f, 0, 0.5f}, 4));
    EXPECT_TRUE(colourNear(pixelAt(frame, {2, 0, 4}), {0, 1, 0}));
}

// Image row 0 is the top of the picture while world y points up, so a flipped or mirrored texture
// would swap the colours. The samples at plus and minus 1 are the centres of the four quadrants of
// a quad 4 units wide.
TEST_F(RendererFrameTest, TexturedQuadShowsItsPictureUpright) {
    Image picture(2, 2);
    picture.at(0, 0) = {255, 0, 0, 255};  // top-left
    picture.at(1, 0) = {0, 255, 0, 255};  // top-right
    picture.at(0, 1) = {0, 0, 255, 255};  // bottom-left
    picture.at(1, 1) = {255, 255, 255, 255};
    TextureId texture = renderer.createTexture(picture, TextureFilter::nearest);
    MeshId quad = renderer.uploadMesh(MeshFactory::quad(4, 4));
    FrameSetup setup = offscreen.plainSetup();
    setup.ambient = glm::vec3(1.0f);
    setup.lightColour = glm::vec3(0.0f);
    Image frame = draw(setup, [&] {
        renderer.submit(quad, at({0, 0, 0}), glm::vec4(1), false, texture);
    });
    EXPECT_TRUE(colourNear(pixelAt(frame, {-1, 1, 0}), {1, 0, 0}));
    EXPECT_TRUE(colourNear(pixelAt(frame, {1, 1, 0}), {0, 1, 0}));
    EXPECT_TRUE(colourNear(pixelAt(frame, {-1, -1, 0}), {0, 0, 1}));
    EXPECT_TRUE(colourNear(pixelAt(frame, {1, -1, 0}), {1, 1, 1}));
}

TEST_F(RendererFrameTest, BlobShadowDarkensTheGroundUnderACaster) {
    MeshId ground = renderer.uploadMesh(MeshFactory::box({40, 1, 40}));
    camera.position = {0, 10, -10};
    // From (0, 10, -10), tilted down by 45 degrees, the camera looks straight at the origin. Its
    // line of sight is down at y = 1 by the time it reaches the box's near side at z = -1, so it
    // passes below the box, whose underside is at y = 3.
    camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    FrameSetup setup = offscreen.plainSetup();
    setup.shadows.enabled = true;
    setup.shadows.groundY = 0.0f;
    setup.shadows.opacity = 0.5f;
    // Far larger than the caster's height of 4, so fading hardly weakens the shadow and the
    // opacity of 0.5 shows almost in full.
    setup.shadows.fadeHeight = 1000.0f;
    // Both renders differ in this flag alone, so any change in the ground comes from the shadow.
    auto scene = [&](bool castsShadow) {
        return draw(setup, [&] {
            // One unit thick and centred at -0.5, which puts its top exactly at groundY.
            renderer.submit(ground, at({0, -0.5f, 0}), {0.8f, 0.8f, 0.8f, 1});
            renderer.submit(box, at({0, 4, 0}), {1, 1, 1, 1}, castsShadow);
        });
    };
    // Seen from the front and above, the box hides a patch of ground behind it, not the
    // ground right under it.
    glm::vec3 under(0, 0, 0);
    Image withShadow = scene(true);
    Image without = scene(false);
    Rgba8 shaded = pixelAt(withShadow, under), plain = pixelAt(without, under);
    EXPECT_LT(shaded.r, plain.r * 0.6f) << "about half as bright under the blob's centre";
    EXPECT_GT(shaded.r, plain.r * 0.4f);
    EXPECT_TRUE(colourNear(pixelAt(withShadow, {6, 0, 0}), glm::vec3(plain.r / 255.0f), 1))
        << "far from the caster the ground is untouched";
}

TEST_F(RendererFrameTest, ConfettiBurstIsOneDraw) {
    MeshId flake = renderer.uploadMesh(MeshFactory::box({1, 0.1f, 0.6f}));
    ParticleSettings settings;
    settings.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    settings.spinMin = 90;
    settings.spinMax = 360;
    ParticleEmitter confetti(settings, 11);
    confetti.burst(200, {0, 0, 0});
    // A short step spreads the pieces out from the single point where they were born.
    confetti.update(0.1f);
    FrameSetup setup = offscreen.plainSetup();
    Image frame = draw(setup, [&] { confetti.submit(renderer, flake); });
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().instances, 200);
    // Counts pixels with a channel more than 2 levels off the background. The frame has 270 * 480
    // = 129600, so 500 is a modest floor that shows the pieces really are drawn.
    int painted = 0;
    for (const Rgba8& pixel : frame.pixels)
        painted += !colourNear(pixel, glm::vec3(setup.backgroundBottom), 2);
    EXPECT_GT(painted, 500);
}

TEST_F(RendererFrameTest, ReadPixelsIsWhatThePngHolds) {
    Image frame = draw(offscreen.plainSetup(), [&] {
        renderer.submit(box, at({0, 0, 5}), {1, 0.5f, 0, 1});
    });
    EXPECT_EQ(frame.width, 270);
    EXPECT_EQ(frame.height, 480);
    // Opaque throughout, background included, so a saved picture has no see-through areas.
    for (const Rgba8& pixel : frame.pixels) ASSERT_EQ(pixel.a, 255);
}

// std::invalid_argument derives from std::logic_error, so the checks for logic_error would accept
// either, while those for invalid_argument are the stricter ones.
TEST_F(RendererFrameTest, MisuseIsReportedNotDrawn) {
    EXPECT_THROW(renderer.submit(box, glm::mat4(1.0f), glm::vec4(1)), std::logic_error);
    EXPECT_THROW(renderer.end(), std::logic_error);
    renderer.begin(offscreen.plainSetup());
    // The refused begin() must leave the open frame usable, because the next submit and the end()
    // below still belong to it.
    EXPECT_THROW(renderer.begin(offscreen.plainSetup()), std::logic_error);
    EXPECT_THROW(renderer.submit(MeshId{999}, glm::mat4(1.0f), glm::vec4(1)),
                 std::invalid_argument);
    renderer.end();

    MeshData broken = MeshFactory::box({1, 1, 1});
    // Three indices are added so that the count remains a multiple of three and the out-of-range
    // 10000 is the one thing wrong.
    broken.indices.push_back(10000);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    EXPECT_THROW(renderer.uploadMesh(broken), std::invalid_argument);
    renderer.destroyMesh(box);
    // The id must stop being valid once its mesh is destroyed.
    EXPECT_THROW(renderer.destroyMesh(box), std::invalid_argument);
}

// Does not use the fixture, whose window is created with default options: preferGles has to be set
// before the window exists.
TEST(RendererOnGlesTest, TheSameShadersRunOnOpenGlEs) {
    // Must come before the Window is constructed, since SDL reads the variable when its video
    // system starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options = testing::OffscreenRenderer::options(100, 100);
    options.preferGles = true;
    Window window(options);
    ASSERT_TRUE(window.isGles());
    Renderer renderer(window);  // compiles every shader, or throws with the compiler's log
    MeshId box = renderer.uploadMesh(MeshFactory::box({2, 2, 2}));
    Camera camera;
    camera.viewportSize = glm::vec2(window.drawableSize());
    camera.position = {0, 0, -10};
    FrameSetup setup;
    setup.setCamera(camera);
    // litColour() has no rim term, so rim light would make the expected colour wrong.
    setup.rimStrength = 0.0f;
    renderer.begin(setup);
    renderer.submit(box, glm::mat4(1.0f), {1, 0, 0, 1});
    OverlayQuad corner;
    corner.size = {10, 10};
    corner.colour = {0, 1, 0, 1};
    // A small radius rounds the corners but leaves (5, 5), the middle of the quad, fully covered.
    corner.cornerRadius = 2;
    renderer.overlay(corner);
    renderer.end();
    Image frame = renderer.readPixels();
    EXPECT_TRUE(colourNear(frame.atFromBottom(50, 50), litColour({1, 0, 0}, {0, 0, -1}, setup)));
    EXPECT_TRUE(colourNear(frame.atFromBottom(5, 5), {0, 1, 0}));
}

}  // namespace
}  // namespace pm::platform
