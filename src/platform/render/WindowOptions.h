#pragma once

#include <optional>
#include <string>

namespace pm::platform {

struct WindowOptions {
    // Window units; portrait like a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    std::string title = "Pastamill";
    // Unset: on for a real display, off offscreen, where nothing waits for a screen refresh.
    std::optional<bool> vsync;
    // Ask for OpenGL ES 3.0 first, as phones have; desktop OpenGL is then the fallback.
    bool preferGles = false;
};

}  // namespace pm::platform
