/*
 * Each SDL event becomes one WindowEvent or nullopt, with no memory of earlier events. translate()
 * picks the case by event type, hands window events to translateWindowEvent(), and places pointers
 * through fromWindow() for the mouse or fromTouch() for fingers. The two stored sizes are the only
 * state; they set the scaling and the size a resize reports, so setSizes() has to run before the
 * events that depend on them.
 */
#include "platform/render/SdlEventTranslator.h"

#include <SDL2/SDL_touch.h>
#include <glm/common.hpp>

namespace pm::platform {
namespace {

// SDL keycodes follow the keyboard layout, not the physical key position. An unlisted key becomes
// Key::other, so its press and release still reach the caller.
Key keyFrom(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::escape;  // Android's back button
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        default:
            return Key::other;
    }
}

WindowEvent pointerEvent(WindowEvent::Type type, PointerId pointer, glm::vec2 position) {
    WindowEvent event;
    event.type = type;
    event.pointer = pointer;
    event.position = position;
    return event;
}

WindowEvent plainEvent(WindowEvent::Type type) {
    WindowEvent event;
    event.type = type;
    return event;
}

}  // namespace

// The floor of 1 keeps fromWindow() from dividing by zero when a size comes in as 0.
void SdlEventTranslator::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// With an 800x600 window and a 1600x1200 drawable the scale is 2, so window point (10, 0) becomes
// (20, 1199).
glm::vec2 SdlEventTranslator::fromWindow(int x, int y) const {
    glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    // Window rows count down from the top; the last drawable row is y = 0.
    return {float(x) * scale.x, float(drawableSize_.y) - 1.0f - float(y) * scale.y};
}

// The window size plays no part: on a 1600x1200 drawable, touch (0.5, 0.25) becomes (800, 900).
glm::vec2 SdlEventTranslator::fromTouch(float x, float y) const {
    // Touch positions come normalised to the window, 0..1.
    return {x * float(drawableSize_.x), (1.0f - y) * float(drawableSize_.y)};
}

std::optional<WindowEvent> SdlEventTranslator::translate(const SDL_Event& event) const {
    using Type = WindowEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return pointerEvent(
                event.type == SDL_MOUSEBUTTONDOWN ? Type::pointerDown : Type::pointerUp,
                kMousePointer, fromWindow(event.button.x, event.button.y));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return pointerEvent(Type::pointerMove, kMousePointer,
                                fromWindow(event.motion.x, event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            Type type = event.type == SDL_FINGERDOWN ? Type::pointerDown
                        : event.type == SDL_FINGERUP ? Type::pointerUp
                                                     : Type::pointerMove;
            // The finger's SDL id is carried over as the pointer id, which lets the receiver match
            // moves and release to the press that began them.
            return pointerEvent(type, static_cast<PointerId>(event.tfinger.fingerId),
                                fromTouch(event.tfinger.x, event.tfinger.y));
        }
        case SDL_KEYDOWN:
        // SDL repeats SDL_KEYDOWN while a key is held, and those repeats pass through as further
        // keyDown events.
        case SDL_KEYUP: {
            WindowEvent key = plainEvent(event.type == SDL_KEYDOWN ? Type::keyDown : Type::keyUp);
            key.key = keyFrom(event.key.keysym.sym);
            return key;
        }
        case SDL_WINDOWEVENT:
            return translateWindowEvent(event.window);
        case SDL_DROPFILE: {
            if (!event.drop.file) return std::nullopt;
            WindowEvent dropped = plainEvent(Type::fileDropped);
            dropped.path = event.drop.file;
            return dropped;
        }
        // Closing the only window also sends SDL_QUIT; reporting that alone avoids two quits.
        case SDL_QUIT:
            return plainEvent(Type::quit);
        default:
            return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::translateWindowEvent(
    const SDL_WindowEvent& event) const {
    using Type = WindowEvent::Type;
    switch (event.event) {
        // SDL sends this for size changes made by the user and by the program alike, so
        // SDL_WINDOWEVENT_RESIZED can be left to the default. The size reported is the one from
        // the last setSizes(), not the event's own, which is in window units, so the sizes must be
        // refreshed before this event is translated.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            WindowEvent resized = plainEvent(Type::resized);
            resized.size = drawableSize_;
            return resized;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return plainEvent(Type::focusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return plainEvent(Type::focusGained);
        case SDL_WINDOWEVENT_MINIMIZED:
            return plainEvent(Type::minimised);
        case SDL_WINDOWEVENT_RESTORED:
            return plainEvent(Type::restored);
        default:
            return std::nullopt;
    }
}

}  // namespace pm::platform
