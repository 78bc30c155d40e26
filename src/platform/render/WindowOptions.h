#pragma once

#include <optional>
#include <string>

namespace pm::platform {

struct WindowOptions {
    // Window units; portrait like a phone.
    int width = 540;
    int height = 960;
    // Fills the display the window is on, at the display's own size (so the picture is right
    // even where nothing resizes the window for it).
    bool fullscreen = false;
    // A size larger than a real display's usable area is shrunk, keeping its shape, to fit.
    // Off where the size must be exact (screenshots); the offscreen driver never fits.
    bool fitToDisplay = true;
    bool resizable = true;
    std::string title = "Pastamill";
    // Unset: on for a real display, off offscreen, where nothing waits for a screen refresh.
    std::optional<bool> vsync;
    // Ask for OpenGL ES 3.0 first, as phones have; desktop OpenGL is then the fallback. The
    // browser's WebGL 2 is ES 3.0: a desktop request there seems to succeed, then every
    // desktop shader is refused.
#if defined(__EMSCRIPTEN__)
    bool preferGles = true;
#else
    bool preferGles = false;
#endif
};

}  // namespace pm::platform
