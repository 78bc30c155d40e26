/*
 * Opens real windows on SDL's offscreen video driver and checks their sizes, context and resize
 * events. The driver is chosen through an environment variable, which has to be set before the
 * window is created because SDL reads it when its video part starts.
 */
#include "platform/render/Window.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace pm::platform {
namespace {

TEST(WindowTest, OffscreenWindowHasAContextTheRequestedSizeAndNoVsync) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 300;
    options.height = 500;
    Window window(options);
    EXPECT_TRUE(window.isOffscreen());
    EXPECT_FALSE(window.vsync());
    EXPECT_EQ(window.windowSize(), glm::ivec2(300, 500));
    EXPECT_EQ(window.drawableSize(), glm::ivec2(300, 500));
    EXPECT_NE(std::string(window.glslVersionLine()).find("#version 3"), std::string::npos);
    window.present();
}

TEST(WindowTest, DefaultsArePortraitPhoneSized) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    EXPECT_EQ(window.windowSize(), glm::ivec2(540, 960));
}

TEST(WindowTest, ResizingIsReportedInPixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    // Empties the queue of events left from creating the window, so a resize found later comes
    // from the call below.
    window.pollEvents();
    // Resizes behind the wrapper's back, through the window whose GL context is current.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 700);
    bool resized = false;
    for (const WindowEvent& event : window.pollEvents())
        if (event.type == WindowEvent::Type::resized) {
            resized = true;
            EXPECT_EQ(event.size, glm::ivec2(400, 700));
        }
    EXPECT_TRUE(resized);
    EXPECT_EQ(window.drawableSize(), glm::ivec2(400, 700));
}

}  // namespace
}  // namespace pm::platform
