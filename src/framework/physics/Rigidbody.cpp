/*
 * Passes a body component's settings, velocities and forces on to the platform body that stands
 * for it. Setters keep the value in the component and also hand it to the body if there is one, so
 * the getters in the header answer even without physics. Calls that change the body go through
 * bodyOf, which brings changed objects in line first, while the two velocity getters read the
 * record as it stands. Enabling and disabling only mark the object, and the work waits for the
 * next reconcile.
 */
#include "framework/physics/Rigidbody.h"

#include "framework/core/Engine.h"
#include "framework/physics/PhysicsSystemImpl.h"

namespace pm::framework {

namespace {

PhysicsSystem::Impl* physicsOf(const Component& c) {
    auto* system = c.engine().service<PhysicsSystem>();
    return system ? &system->impl() : nullptr;
}

// The body a call acts on, made or refreshed first if the object changed since the last step.
struct BoundBody {
    // Borrowed from the physics system. Null means that there is no body to act on, and `body`
    // must not be used then.
    pm::platform::PhysicsWorld* world = nullptr;
    pm::platform::BodyId body;
    explicit operator bool() const { return world != nullptr; }
};

// The order matters: a component enabled a moment ago may have no record until its object is
// reconciled, so looking it up first could drop a force or velocity set straight after enabling.
BoundBody bodyOf(const Rigidbody& rb) {
    auto* physics = physicsOf(rb);
    if (!physics) return {};
    physics->reconcileDirty();
    BodyRecord* record = physics->recordOf(rb);
    if (!record) return {};
    return {&physics->world, record->body};
}

}  // namespace

// The record holds a raw pointer to this component, so it has to be forgotten before the memory
// goes. Once the physics service is withdrawn, physicsOf gives null and there is nothing to undo.
Rigidbody::~Rigidbody() {
    if (auto* physics = physicsOf(*this)) physics->forget(*this);
}

// markDirty ignores an object that is already marked, so switching on and off several times before
// a reconcile still costs one pass over the object.
void Rigidbody::onEnable() {
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

void Rigidbody::onDisable() {
    if (auto* physics = physicsOf(*this)) physics->markDirty(sceneObject());
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    if (auto b = bodyOf(*this)) b.world->setMass(b.body, mass);
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (auto b = bodyOf(*this)) b.world->setKinematic(b.body, kinematic);
}

void Rigidbody::setDetectCollisions(bool detect) {
    detectCollisions_ = detect;
    if (auto b = bodyOf(*this)) b.world->setDetectCollisions(b.body, detect);
}

void Rigidbody::setUseGravity(bool gravity) {
    useGravity_ = gravity;
    if (auto b = bodyOf(*this)) b.world->setUseGravity(b.body, gravity);
}

void Rigidbody::setDamping(float linear, float angular) {
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (auto b = bodyOf(*this)) b.world->setDamping(b.body, linear, angular);
}

void Rigidbody::setContinuousCollision(bool on) {
    continuous_ = on;
    pm::platform::ContinuousCollision ccd;
    ccd.enabled = on;
    if (auto b = bodyOf(*this)) b.world->setContinuousCollision(b.body, ccd);
}

// Does not reconcile, so a body that is enabled but not yet made reads as zero, the same as one
// with no physics system.
glm::vec3 Rigidbody::velocity() const {
    auto* physics = physicsOf(*this);
    if (!physics) return glm::vec3(0.0f);
    BodyRecord* record = physics->recordOf(*this);
    return record ? physics->world.velocity(record->body) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (auto b = bodyOf(*this)) b.world->setVelocity(b.body, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    auto* physics = physicsOf(*this);
    if (!physics) return glm::vec3(0.0f);
    BodyRecord* record = physics->recordOf(*this);
    return record ? physics->world.angularVelocity(record->body) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (auto b = bodyOf(*this)) b.world->setAngularVelocity(b.body, w);
}

// The platform takes plain forces and impulses, so the two modes that ignore mass are multiplied
// by it here. With mass 2, an Acceleration of 3 becomes a force of 6, which again speeds the body
// up by 3.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    auto b = bodyOf(*this);
    if (!b) return;
    switch (mode) {
        case ForceMode::Force: b.world->applyForce(b.body, force); break;
        case ForceMode::Acceleration: b.world->applyForce(b.body, force * mass_); break;
        case ForceMode::Impulse: b.world->applyImpulse(b.body, force); break;
        case ForceMode::VelocityChange: b.world->applyImpulse(b.body, force * mass_); break;
    }
}

// The modes fold into pairs: the torque goes on unscaled, and the mode only chooses between acting
// over the step and acting at once.
void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    auto b = bodyOf(*this);
    if (!b) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: b.world->applyTorque(b.body, torque); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: b.world->applyTorqueImpulse(b.body, torque); break;
    }
}

void Rigidbody::wakeUp() {
    if (auto b = bodyOf(*this)) b.world->wake(b.body);
}

}  // namespace pm::framework
