#pragma once
// A node of the scene graph: name, tag, layer, active flag, transform, children and the
// components it owns for life. Objects are created and destroyed only through the Engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Transform.h"

namespace pm::framework {

class Component;
class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Activation: deactivating disables every component below and ends their routines.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    // Re-parents the object; by default its world position, rotation and scale stay.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    SceneObject& root();

    template <class T, class... A>
    T& addComponent(A&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // True once Destroy was asked for (it takes effect at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    // True once destruction has happened; references test absent from then on.
    bool destroyed() const { return destroyed_; }

    std::weak_ptr<SceneObject> weak() { return weak_from_this(); }

private:
    friend class Engine;
    friend class Component;
    Component& attach(std::unique_ptr<Component> component);
    void collectComponents(std::vector<Component*>& out, bool includeInactive) const;
    // Adds delta to the pending calls of this object and of its ancestors up to the first
    // inactive one.
    void addPendingCalls(std::int64_t delta);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool awake_ = false;  // onCreate has run for the components present at activation
    bool wakePending_ = false;  // built in an open construction scope, to wake when it closes
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    // Components on this object and below its active children that a frame's call lists may
    // still need (see Component::counted_); subtrees with none are not walked, and inactive
    // ones, such as the pool's idle parts, add nothing to their parent's.
    std::int64_t pendingCalls_ = 0;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pm::framework

#include "framework/core/SceneObject.inl"
