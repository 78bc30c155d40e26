#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/SdlEventTranslator.h"
#include "platform/render/WindowEvent.h"
#include "platform/render/WindowOptions.h"

struct SDL_Window;

namespace pm::platform {

// The game's one window with its OpenGL context: OpenGL 3.3 core where available, else
// OpenGL ES 3.0 (or the other way round with WindowOptions::preferGles). Works on a real
// display, under Xvfb, and with SDL_VIDEODRIVER=offscreen where there is no display at all
// (frames can still be drawn and read back).
//
// Throws std::runtime_error when no window or no context can be made. The context is made
// current on the constructing thread; draw only there.
class Window {
  public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Everything that happened since the last call, in order.
    std::vector<WindowEvent> pollEvents();
    // Shows the frame just drawn.
    void present();

    // Window units, which differ from pixels on high-density displays.
    glm::ivec2 windowSize() const;
    // Pixels of the framebuffer: the size to render at and the space of pointer positions.
    glm::ivec2 drawableSize() const;

    bool isOffscreen() const { return offscreen_; }
    bool isGles() const { return gles_; }
    // Whether the driver took the request to wait for the display's refresh on present. Some
    // accept it and do not wait (a virtual X server, for one): pace frames regardless.
    bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int refreshRate() const;
    // The GLSL version line that the context accepts, for shader sources.
    const char* glslVersionLine() const;

  private:
    // Turns the video subsystem on for this window's life; SDL counts its users.
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };

    struct Placement {
        glm::ivec2 position;
        glm::ivec2 size;
    };
    Placement placement(const WindowOptions& options) const;
    void fitFrameToDisplay(const WindowOptions& options);
    bool tryCreate(const WindowOptions& options, bool gles);
    void updateTranslatorSizes();

    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    SdlEventTranslator translator_;
    bool offscreen_ = false;
    bool gles_ = false;
    bool vsync_ = false;
};

}  // namespace pm::platform
