#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/FrameSetup.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace pm::platform::testing {

// A real window and renderer on SDL's offscreen driver: real OpenGL (Mesa's software
// rasteriser on the build machines) with no display. When no OpenGL context can be had the
// constructor throws and the test fails: frame tests must never pass by not running.
struct OffscreenRenderer {
    explicit OffscreenRenderer(int width = 270, int height = 480)
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1), options(width, height))),
          renderer(window) {
        camera.viewportSize = glm::vec2(window.drawableSize());
        camera.position = {0, 0, -10};
    }

    static WindowOptions options(int width, int height) {
        WindowOptions made;
        made.width = width;
        made.height = height;
        return made;
    }

    // Plain lighting that tests can predict: no rim, no shadows, one plain background.
    FrameSetup plainSetup() const {
        FrameSetup setup;
        setup.setCamera(camera);
        setup.rimStrength = 0.0f;
        setup.shadows.enabled = false;
        setup.backgroundBottom = setup.backgroundTop = {0.1f, 0.2f, 0.3f, 1.0f};
        return setup;
    }

    // The pixel under a screen point (y up), as the camera counts them.
    static Rgba8 pixelAt(const Image& frame, glm::vec2 screen) {
        int x = std::clamp(int(std::floor(screen.x)), 0, frame.width - 1);
        int y = std::clamp(int(std::floor(screen.y)), 0, frame.height - 1);
        return frame.atFromBottom(x, y);
    }

    Window window;
    Renderer renderer;
    Camera camera;
};

// The colour the renderer's Lambert model gives a surface with this normal.
inline glm::vec3 litColour(const glm::vec3& colour, const glm::vec3& normal,
                           const FrameSetup& setup) {
    float lambert = std::max(glm::dot(normal, -glm::normalize(setup.lightDirection)), 0.0f);
    return colour * (setup.ambient + setup.lightColour * lambert);
}

inline ::testing::AssertionResult colourNear(const Rgba8& pixel, const glm::vec3& expected,
                                             int tolerance = 3) {
    glm::ivec3 want = glm::ivec3(glm::round(glm::clamp(expected, 0.0f, 1.0f) * 255.0f));
    glm::ivec3 got(pixel.r, pixel.g, pixel.b);
    glm::ivec3 difference = glm::abs(got - want);
    if (std::max({difference.x, difference.y, difference.z}) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << got.x << ", " << got.y << ", " << got.z << ") is not within "
           << tolerance << " of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

}  // namespace pm::platform::testing
