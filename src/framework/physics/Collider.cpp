/*
 * Connects collider components to the physics world and computes their world-space boxes. A change
 * of trigger flag, shape or enabled state only marks the scene object dirty; PhysicsSystem
 * reconciles it before its next step or ray cast. Destruction acts at once instead, because the
 * physics records hold plain pointers to colliders.
 */
#include "framework/physics/Collider.h"

#include <algorithm>
#include <array>

#include "framework/core/Engine.h"
#include "framework/physics/PhysicsSystemImpl.h"
#include "framework/physics/Rigidbody.h"

namespace pm::framework {

namespace {

PhysicsSystem::Impl* physicsOf(const Component& c) {
    auto* system = c.engine().service<PhysicsSystem>();
    return system ? &system->impl() : nullptr;
}

// The shape's box in its object's own frame, before the object's scale and rotation.
void localBox(const Collider& c, glm::vec3& lo, glm::vec3& hi) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // The absolute value keeps lo below hi for a negative size: -2 around center 0 gives -1 to
        // 1.
        lo = box->center() - glm::abs(box->size()) * 0.5f;
        hi = box->center() + glm::abs(box->size()) * 0.5f;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        lo = sphere->center() - glm::vec3(sphere->radius());
        hi = sphere->center() + glm::vec3(sphere->radius());
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        glm::vec3 half(capsule->radius());
        const int axis = std::clamp(capsule->direction(), 0, 2);
        // The caps alone span twice the radius, so radius 0.5 with height 0.6 gives a half length
        // of 0.5, not 0.3.
        half[axis] = std::max(capsule->height() * 0.5f, capsule->radius());
        lo = capsule->center() - half;
        hi = capsule->center() + half;
    } else {
        lo = hi = glm::vec3(0.0f);
    }
}

}  // namespace

Collider::~Collider() {
    if (auto* physics = physicsOf(*this)) physics->forget(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

void Collider::shapeChanged() {
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

void Collider::onEnable() {
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

void Collider::onDisable() {
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object, so the nearest body wins. It does not ask
    // whether that body is enabled.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        if (auto* rb = o->getComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    glm::vec3 lo, hi;
    localBox(*this, lo, hi);
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec3 wlo(std::numeric_limits<float>::max()), whi(-std::numeric_limits<float>::max());
    // The bits of i pick the corner: 5 is binary 101, so hi.x, lo.y, hi.z. All eight are needed
    // because rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        wlo = glm::min(wlo, w);
        whi = glm::max(whi, w);
    }
    return Bounds{(wlo + whi) * 0.5f, (whi - wlo) * 0.5f};
}

}  // namespace pm::framework
