#pragma once
// Components that derive from this hear about the pointer over their object's collider,
// found by a ray cast from the main camera against the default layers.
namespace pm::framework {

class ObjectPointerHandler {
public:
    virtual ~ObjectPointerHandler() = default;
    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}
    virtual void onMouseDown() {}
    // After a press that began on the collider, wherever the release happens.
    virtual void onMouseUp() {}
    // Released over the same collider the press began on.
    virtual void onMouseUpAsButton() {}
};

}  // namespace pm::framework
