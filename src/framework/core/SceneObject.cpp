/*
 * Keeps the parent links, active flags and pending-call counts of the scene tree in step while
 * objects are activated, re-parented or given components. An object is active only when its own
 * flag and those of all its parents are set. The engine is told of each such change, but is asked
 * to wake an object or put it to sleep only when its effective activity flips.
 */
#include "framework/core/SceneObject.h"

#include <algorithm>

#include "framework/core/Engine.h"

namespace pm::framework {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!active) {
        if (parentActive) engine_.putToSleep(*this);
        activeSelf_ = false;
        // addPendingCalls stops at an inactive object, so its count can change without reaching
        // the parent. Taking 3 out of a parent's 5 leaves 2; a component attached meanwhile makes
        // reactivation add 4, giving 6.
        if (parent_) parent_->addPendingCalls(-pendingCalls_);
        engine_.objectMoved(*this);
    } else {
        activeSelf_ = true;
        if (parent_) parent_->addPendingCalls(pendingCalls_);
        engine_.objectMoved(*this);
        if (parentActive) engine_.wake(*this);
    }
    engine_.markStructureChanged();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // World values are read before the parent link changes, since they are derived through it.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    auto self = shared_from_this();
    engine_.detach(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(self);
        if (activeSelf_) parent->addPendingCalls(pendingCalls_);
    } else {
        engine_.roots_.push_back(self);
    }
    engine_.objectMoved(*this);
    if (worldPositionStays) {
        const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // Written without marking a change, because setPositionAndRotation marks it next. World
        // scale 6 under a parent scaled 2 gives 3.
        transform_.localScale_ = worldScale / parentScale;
        transform_.setPositionAndRotation(worldPos, worldRot);
    } else {
        transform_.markChanged();
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) {
        // Re-parenting under an inactive parent acts like a deactivation.
        engine_.putToSleep(*this);
    } else if (!wasActive && nowActive) {
        engine_.wake(*this);
    }
    engine_.markStructureChanged();
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    ref.counted_ = true;
    addPendingCalls(1);
    engine_.componentAdded(ref);
    engine_.markStructureChanged();
    if (awake_ && activeInHierarchy()) {
        ref.created_ = true;
        ref.onCreate();
        // onCreate may have disabled the component, made it live or deactivated the object, so all
        // three are tested after it.
        if (ref.enabled_ && !ref.live_ && activeInHierarchy()) {
            ref.live_ = true;
            ref.onEnable();
        }
    }
    return ref;
}

void SceneObject::addPendingCalls(std::int64_t delta) {
    for (SceneObject* o = this; o; o = o->parent_) {
        o->pendingCalls_ += delta;
        if (!o->activeSelf_) break;
    }
}

// Parents above the starting object are not checked; an inactive object cuts off its whole subtree
// unless includeInactive is set.
void SceneObject::collectComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) out.push_back(c.get());
    for (const auto& child : children_) child->collectComponents(out, includeInactive);
}

}  // namespace pm::framework
