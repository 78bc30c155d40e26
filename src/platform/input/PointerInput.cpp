#include "platform/input/PointerInput.h"

#include <algorithm>

namespace pm::platform {

void PointerInput::beginFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    for (KeyState& key : keys_) key.pressedThisFrame = false;
}

void PointerInput::pointerDown(PointerId id, glm::vec2 position) {
    if (isFinger(id)) {
        if (std::find(fingers_.begin(), fingers_.end(), id) != fingers_.end()) return;
        fingers_.push_back(id);
    }
    if (primary_) return;
    primary_ = id;
    position_ = position;
    pressedThisFrame_ = true;
}

void PointerInput::pointerMove(PointerId id, glm::vec2 position) {
    // A hovering mouse still moves the pointer, so the position is fresh when it presses.
    if (primary_ == id || (!primary_ && id == kMousePointer)) position_ = position;
}

void PointerInput::pointerUp(PointerId id, glm::vec2 position) {
    if (isFinger(id)) std::erase(fingers_, id);
    if (primary_ != id) return;
    primary_.reset();
    position_ = position;
    releasedThisFrame_ = true;
}

void PointerInput::releaseAll() {
    if (primary_) releasedThisFrame_ = true;
    primary_.reset();
    fingers_.clear();
    for (KeyState& key : keys_) key.held = false;
}

void PointerInput::keyDown(Key key) {
    KeyState& state = keys_[index(key)];
    // Auto-repeat sends more downs while held; only the first one is a press.
    if (!state.held) state.pressedThisFrame = true;
    state.held = true;
}

void PointerInput::keyUp(Key key) {
    keys_[index(key)].held = false;
}

void PointerInput::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace pm::platform
