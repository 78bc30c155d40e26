#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace pm::platform {

// Identifies where a pointer contact comes from: the mouse, or a finger by its id.
using PointerId = long long;
inline constexpr PointerId kMousePointer = -1;

// The one primary pointer the game plays with, merged from the mouse and the touch screen,
// plus the few keys it knows. Positions are screen pixels with the origin at the bottom-left
// and y growing upwards.
//
// The primary pointer is the mouse button or the first finger down; further fingers only
// change touchCount() until the primary one lifts. Per-frame flags (pressed, released, key
// pressed) accumulate between beginFrame() calls, so a press and a release that both happen
// within one frame are both seen, and held() tells where the pointer ended up.
class PointerInput {
  public:
    // Called once at the start of every frame, before the frame's events are fed in.
    void beginFrame();

    // Injection interface for tests and the autoplay player: a mouse-like primary pointer.
    void press(float x, float y) { pointerDown(kMousePointer, {x, y}); }
    void moveTo(float x, float y) { pointerMove(kMousePointer, {x, y}); }
    void release(float x, float y) { pointerUp(kMousePointer, {x, y}); }

    // Contacts from any source; the window feeds these.
    void pointerDown(PointerId id, glm::vec2 position);
    void pointerMove(PointerId id, glm::vec2 position);
    void pointerUp(PointerId id, glm::vec2 position);
    // Lifts every contact and key, as when the window loses focus: a held primary pointer
    // reports a release so a drag in progress always ends.
    void releaseAll();

    void keyDown(Key key);
    void keyUp(Key key);

    void setScreenSize(int width, int height);

    bool held() const { return primary_.has_value(); }
    bool pressedThisFrame() const { return pressedThisFrame_; }
    bool releasedThisFrame() const { return releasedThisFrame_; }
    glm::vec2 position() const { return position_; }
    // Fingers currently on the screen; the mouse counts none, as on desktop engines.
    int touchCount() const { return static_cast<int>(fingers_.size()); }

    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyPressedThisFrame(Key key) const { return keys_[index(key)].pressedThisFrame; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

  private:
    struct KeyState {
        bool held = false;
        bool pressedThisFrame = false;
    };
    static int index(Key key) { return static_cast<int>(key); }
    static bool isFinger(PointerId id) { return id != kMousePointer; }

    std::optional<PointerId> primary_;
    std::vector<PointerId> fingers_;
    glm::vec2 position_{0.0f, 0.0f};
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::array<KeyState, kKeyCount> keys_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace pm::platform
