// A file dropped on the desktop window reaches the game's picture inbox through the window's
// events and the frame function, with its name intact and nothing left for SDL to leak.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "app/GameLoop.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "picture/PictureInbox.h"
#include "platform/render/Window.h"

TEST(DroppedFile, ReachesThePictureInboxFromTheWindow) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    pm::platform::Window window;
    pm::framework::Engine engine;
    pm::framework::InputSystem input(engine, 540, 960);
    GAME::Picture::PictureInbox inbox;
    engine.provide<GAME::Picture::PictureInbox>(&inbox);
    pm::app::LoopSettings settings;
    settings.fixedStep = true;
    pm::app::GameLoop loop(engine, input, &window, nullptr, nullptr, settings);

    for (const char* name : {"/photos/cat on the sofa.jpg", "/photos/\xc3\xa9t\xc3\xa9.png"}) {
        SDL_Event drop{};
        drop.type = SDL_DROPFILE;
        drop.drop.file = SDL_strdup(name);  // the window frees it, as it frees SDL's own
        ASSERT_EQ(SDL_PushEvent(&drop), 1);
    }
    ASSERT_TRUE(loop.frame());
    auto first = inbox.take();
    auto second = inbox.take();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->file, "/photos/cat on the sofa.jpg");
    EXPECT_EQ(second->file.string(), "/photos/\xc3\xa9t\xc3\xa9.png");
    EXPECT_FALSE(inbox.take());
}
