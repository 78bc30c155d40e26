/*
 * Routes one window event to the matching call on the input state, which changes nowhere else
 * here.
 */
#include "platform/render/WindowEvent.h"

namespace pm::platform {

void feedInput(const WindowEvent& event, PointerInput& input) {
    using Type = WindowEvent::Type;
    switch (event.type) {
        case Type::pointerDown:
            input.pointerDown(event.pointer, event.position);
            break;
        case Type::pointerUp:
            input.pointerUp(event.pointer, event.position);
            break;
        case Type::pointerMove:
            input.pointerMove(event.pointer, event.position);
            break;
        case Type::keyDown:
            input.keyDown(event.key);
            break;
        case Type::keyUp:
            input.keyUp(event.key);
            break;
        // The size is in drawable pixels, the same space as the pointer positions.
        case Type::resized:
            input.setScreenSize(event.size.x, event.size.y);
            break;
        case Type::focusLost:
        case Type::minimised:
            input.releaseAll();
            break;
        // Listed by name without a default, so a compiler that checks enum switches can report a
        // type added later.
        case Type::focusGained:
        case Type::restored:
        case Type::quit:
        case Type::fileDropped:
            break;
    }
}

}  // namespace pm::platform
