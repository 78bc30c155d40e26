#pragma once
// The pointer's state over 3D objects, fed once a frame with the object whose collider is
// under the pointer. It tells ObjectPointerHandler components on those objects:
// - exit, then enter, when the object under the pointer changes;
// - down when the pointer is pressed over an object;
// - up to the object the press began on, wherever the release happens, then up-as-button
//   when the release is over that same object.
#include "framework/core/Ref.h"

namespace pm::framework {

class SceneObject;

class ObjectPointerTracker {
public:
    struct PointerState {
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool held = false;
    };

    void update(const PointerState& pointer, SceneObject* under);

    SceneObject* hovered() const { return hovered_.get(); }
    SceneObject* pressed() const { return pressed_.get(); }

private:
    void release(SceneObject* under);

    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressed_;
    bool pressActive_ = false;
};

}  // namespace pm::framework
