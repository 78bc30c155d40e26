#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"
#include "platform/input/PointerInput.h"

namespace pm::platform {

// What the window reports, in the game's terms and free of SDL types.
struct WindowEvent {
    enum class Type {
        pointerDown,
        pointerUp,
        pointerMove,
        keyDown,
        keyUp,
        resized,    // size: the new drawable size in pixels
        focusLost,  // the game pauses on this and on minimised
        focusGained,
        minimised,
        restored,
        quit,         // the window was closed
        fileDropped,  // path: a file dropped on the window
    };

    Type type = Type::quit;
    // Pointer events: the mouse or a finger, and where, in drawable pixels from the
    // bottom-left with y up.
    PointerId pointer = kMousePointer;
    glm::vec2 position{0.0f};
    Key key = Key::other;
    glm::ivec2 size{0};
    std::string path;
};

// Passes pointer, key and size events on to the game's input state; a lost focus lifts
// whatever was held, since its release would go to another window.
void feedInput(const WindowEvent& event, PointerInput& input);

}  // namespace pm::platform
