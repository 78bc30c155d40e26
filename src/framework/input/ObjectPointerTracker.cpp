#include "framework/input/ObjectPointerTracker.h"

#include <vector>

#include "framework/core/Component.h"
#include "framework/core/SceneObject.h"
#include "framework/input/ObjectPointerHandler.h"

namespace pm::framework {

namespace {

// Calls fn on every active handler of the object. The list is taken first: a handler may
// activate or deactivate things, so each one is checked again before its call.
template <class F>
void send(SceneObject* object, F&& fn) {
    if (!object || object->destroyed()) return;
    std::vector<Component*> receivers;
    for (const auto& c : object->components()) {
        if (dynamic_cast<ObjectPointerHandler*>(c.get())) receivers.push_back(c.get());
    }
    for (Component* c : receivers) {
        if (c->isActiveAndEnabled()) fn(*dynamic_cast<ObjectPointerHandler*>(c));
    }
}

}  // namespace

void ObjectPointerTracker::update(const PointerState& pointer, SceneObject* under) {
    if (hovered_.get() != under) {
        SceneObject* left = hovered_.get();
        hovered_.reset(under);
        send(left, [](ObjectPointerHandler& h) { h.onMouseExit(); });
        send(under, [](ObjectPointerHandler& h) { h.onMouseEnter(); });
    }
    // A press seen while one is open means the first ended unseen; close it before.
    if (pressActive_ && (pointer.releasedThisFrame || !pointer.held || pointer.pressedThisFrame)) release(under);
    if (pointer.pressedThisFrame) {
        pressActive_ = true;
        pressed_.reset(under);
        send(under, [](ObjectPointerHandler& h) { h.onMouseDown(); });
        // Pressed and lifted within one frame.
        if (!pointer.held) release(under);
    }
}

void ObjectPointerTracker::release(SceneObject* under) {
    SceneObject* pressed = pressed_.get();
    pressActive_ = false;
    pressed_.reset();
    send(pressed, [](ObjectPointerHandler& h) { h.onMouseUp(); });
    if (pressed && pressed == under) send(pressed, [](ObjectPointerHandler& h) { h.onMouseUpAsButton(); });
}

}  // namespace pm::framework
