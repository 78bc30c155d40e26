/*
 * Opens SDL's video subsystem, makes a window with an OpenGL or OpenGL ES context and turns queued
 * SDL events into the game's own. Construction runs in a fixed order: the subsystem member starts
 * first, tryCreate is called for one API and then, if needed, the other, and only then are vsync,
 * the fit to the display and the translator's sizes settled. After that a frame loop drains
 * pollEvents, draws and calls present. The window size and drawable size are shared with the
 * translator and must be handed over again whenever they change.
 */
#include "platform/render/Window.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/render/WindowFit.h"

namespace pm::platform {

Window::VideoSubsystem::VideoSubsystem() {
    // Either device must reach the game on every platform: a desktop has only a mouse, a
    // phone only touch. Duplicates are filtered in the translator.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A throw here means this object was never built, so its destructor does not run and no quit
    // is issued for a start that failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
}

Window::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void Window::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

Window::Window(const WindowOptions& options) {
    // The driver can be asked for already here because video_ is a member and was initialised
    // before this body runs.
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    bool first = options.preferGles;
    if (!tryCreate(options, first)) {
        // Copied at once: the second attempt may overwrite SDL's error text, and the exception
        // reports both failures.
        std::string firstError = SDL_GetError();
        if (!tryCreate(options, !first))
            throw std::runtime_error("cannot create a window of " + std::to_string(options.width) +
                                     "x" + std::to_string(options.height) + " with OpenGL " +
                                     (first ? "ES 3.0 (" : "3.3 (") + firstError + ") nor with " +
                                     (first ? "OpenGL 3.3 (" : "OpenGL ES 3.0 (") + SDL_GetError() +
                                     ")");
    }
    // An explicit option wins; otherwise vsync follows whether the driver shows anything.
    vsync_ = options.vsync.value_or(!offscreen_);
    // The swap interval applies to the current context, so this must come after tryCreate. A
    // failure to switch vsync off is ignored, as vsync_ is false by then anyway.
    if (SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) != 0 && vsync_) {
        log().info(std::string("vsync unavailable, frames are not paced by the display: ") +
                   SDL_GetError());
        vsync_ = false;
    }
    // Shrinking comes before the sizes are handed to the translator, which would otherwise start
    // from the larger window.
    fitFrameToDisplay(options);
    updateTranslatorSizes();
    const glm::ivec2 pixels = drawableSize();
    log().info(std::string("window: video driver ") + (driver ? driver : "?") + ", " +
               (gles_ ? "OpenGL ES" : "OpenGL") + ", vsync " + (vsync_ ? "on" : "off") + ", " +
               std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " pixels");
}

// Members go in reverse order of declaration: the context, then the window, then the video
// subsystem. Reordering them in the class would break that.
Window::~Window() = default;

// Works out position and size before any window exists, which is why it asks about display 0 and
// not about the window's own display. If a display query fails, the requested size and centring
// stand.
Window::Placement Window::placement(const WindowOptions& options) const {
    Placement place{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED},
                    {options.width, options.height}};
    if (offscreen_) return place;
    constexpr int display = 0;
    SDL_Rect bounds;
    if (options.fullscreen) {
        // Made at the display's size from the start: where no window manager answers the
        // request to fill the screen, the window keeps its first size.
        if (SDL_GetDisplayBounds(display, &bounds) == 0) {
            place.position = {bounds.x, bounds.y};
            place.size = {bounds.w, bounds.h};
        }
        return place;
    }
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(display, &bounds) == 0) {
        // With usable bounds of 1280x720, the default 540x960 is scaled by 0.75 to 405x720.
        place.size = fitWindowSize(place.size, {bounds.w, bounds.h});
        if (place.size != glm::ivec2(options.width, options.height)) {
            log().info("window: " + std::to_string(options.width) + "x" +
                       std::to_string(options.height) + " does not fit the display's " +
                       std::to_string(bounds.w) + "x" + std::to_string(bounds.h) + ", made " +
                       std::to_string(place.size.x) + "x" + std::to_string(place.size.y));
        }
    }
    return place;
}

void Window::fitFrameToDisplay(const WindowOptions& options) {
    if (offscreen_ || options.fullscreen || !options.fitToDisplay) return;
    // The window manager's frame counts too: shrink once more if title bar and borders would
    // push the window past the usable area.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect bounds;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0 ||
        SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return;
    const glm::ivec2 size = windowSize();
    // SDL sizes a window without its frame, so the borders come off the bounds. In 1280x720, a
    // title bar of 45 leaves 1280x675, and a 405x720 window becomes 379x675. Borders that leave no
    // room make fitWindowSize return the size unchanged.
    const glm::ivec2 fitted =
        fitWindowSize(size, {bounds.w - left - right, bounds.h - top - bottom});
    if (fitted == size) return;
    SDL_SetWindowSize(window_.get(), fitted.x, fitted.y);
    // The resize keeps the old position, so the smaller window has to be centred again.
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::tryCreate(const WindowOptions& options, bool gles) {
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both. The reset drops whatever an earlier attempt left behind.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Placement place = placement(options);
    // A context must be deleted before the window it was made for.
    context_.reset();
    window_.reset(SDL_CreateWindow(options.title.c_str(), place.position.x, place.position.y,
                                   place.size.x, place.size.y, flags));
    if (!window_) return false;
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        // The window goes too, so a retry with the other API builds a new one under its own
        // attributes.
        window_.reset();
        return false;
    }
    // Written only on success, so gles_ describes the context that exists and glslVersionLine
    // matches it.
    gles_ = gles;
    return true;
}

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The new sizes go in before this event is translated, so it and the events behind it in
        // the queue are handled with them.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateTranslatorSizes();
        // SDL events with no counterpart in the game yield nothing and are dropped.
        if (auto translated = translator_.translate(event)) events.push_back(*translated);
        // The dropped file's name is ours to free once it is copied.
        if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
    }
    return events;
}

void Window::present() {
    SDL_GL_SwapWindow(window_.get());
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
    return size;
}

int Window::refreshRate() const {
    // The display is looked up on each call, so the answer follows a window dragged to another
    // screen. Either query failing gives 0.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

const char* Window::glslVersionLine() const {
    // GLSL wants the version line ahead of everything else; the newline lets shader source follow
    // directly.
    return gles_ ? "#version 300 es\n" : "#version 330 core\n";
}

void Window::updateTranslatorSizes() {
    translator_.setSizes(windowSize(), drawableSize());
}

}  // namespace pm::platform
