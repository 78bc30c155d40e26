#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/bullet/BulletBody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletScene.h"
#include "platform/physics/bullet/LayerRayCallback.h"

namespace pm::platform {

using bullet::BulletBody;
using bullet::toBt;
using bullet::toGlm;

namespace {

// How far the world's bounds are widened before a ray is clipped to them.
constexpr float kRayClipMargin = 1.0f;

// The part [near, far] of the ray that lies in the box, if any.
std::optional<std::pair<float, float>> clipRay(const glm::vec3& origin, const glm::vec3& direction,
                                               float maxDistance, const glm::vec3& lo,
                                               const glm::vec3& hi) {
    float near = 0.0f;
    float far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return std::pair{near, far};
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<bullet::BulletScene>(contacts_)) {
    scene_->world.setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world must not outlive its bodies' membership.
    for (Slot& slot : slots_) {
        if (slot.body && slot.body->inWorld) scene_->world.removeRigidBody(&slot.body->rigid());
    }
}

BulletBody* PhysicsWorld::find(BodyId body) const {
    if (body.empty() || body.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[body.index];
    return slot.generation == body.generation ? slot.body.get() : nullptr;
}

// --- The world ---------------------------------------------------------------------------

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    scene_->world.setGravity(toBt(gravity));
    for (Slot& slot : slots_) {
        if (slot.body) slot.body->setUseGravity(slot.body->settings().useGravity, gravity_);
    }
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    if (!isValidLayer(layerA) || !isValidLayer(layerB)) return;
    if (layers_.collide(layerA, layerB) == collide) return;
    layers_.set(layerA, layerB, collide);
    for (Slot& slot : slots_) {
        if (slot.body && slot.body->inWorld) refile(*slot.body, [] {});
    }
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    contacts_.beginStep();
    // No substeps: the caller's fixed step is the simulation step.
    scene_->world.stepSimulation(dt, 0);
    collectTouches();
    contacts_.endStep();
}

void PhysicsWorld::collectTouches() {
    // Trigger pairs were reported by the dispatcher during the step; here come the solid
    // ones, from the narrowphase's contacts. The predictive contacts of fast bodies are
    // guesses about the next step and do not count.
    const auto& predictive = scene_->world.predictiveManifolds();
    predictive_.clear();
    for (int i = 0; i < predictive.size(); ++i) predictive_.push_back(predictive[i]);
    std::sort(predictive_.begin(), predictive_.end());

    btCollisionDispatcher& dispatcher = scene_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        int deepest = 0;
        for (int p = 1; p < count; ++p) {
            if (manifold.getContactPoint(p).getDistance() <
                manifold.getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        if (point.getDistance() > ContactTracker::kSolidContactKeep) continue;
        if (!predictive_.empty() &&
            std::binary_search(predictive_.begin(), predictive_.end(), &manifold)) {
            continue;
        }
        const BulletBody& a = *BulletBody::of(manifold.getBody0());
        const BulletBody& b = *BulletBody::of(manifold.getBody1());
        TouchSample sample;
        sample.a = a.id();
        sample.b = b.id();
        sample.userA = a.settings().userValue;
        sample.userB = b.settings().userValue;
        sample.distance = point.getDistance();
        sample.point = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        sample.normal = toGlm(point.m_normalWorldOnB);
        contacts_.addSample(sample);
    }
}

// --- Bodies ------------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    std::uint32_t index = 0;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.generation =
        slot.generation == std::numeric_limits<std::uint32_t>::max() ? 1 : slot.generation + 1;
    const BodyId id{index, slot.generation};
    BodyDesc checked = desc;
    if (!isValidLayer(checked.layer)) checked.layer = 0;
    slot.body = std::make_unique<BulletBody>(id, checked, gravity_);
    ++bodyCount_;
    if (checked.enabled) addToWorld(*slot.body);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    BulletBody* body = find(id);
    if (!body) return;
    if (body->inWorld) removeFromWorld(*body);
    contacts_.dropBody(id);
    slots_[id.index].body.reset();
    freeSlots_.push_back(id.index);
    --bodyCount_;
}

std::uint64_t PhysicsWorld::userValue(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().userValue : 0;
}

void PhysicsWorld::addToWorld(BulletBody& body) {
    const int layer = body.settings().layer;
    const auto group = static_cast<int>(layerBit(layer));
    const auto mask =
        static_cast<int>(body.settings().detectCollisions ? layers_.maskFor(layer) : 0);
    scene_->world.addRigidBody(&body.rigid(), group, mask);
    body.inWorld = true;
    body.settleActivation();
    // A static body finds sleeping bodies in it that would never be looked at again.
    if (body.settings().motion == MotionType::staticBody) wakePartners(body);
}

void PhysicsWorld::removeFromWorld(BulletBody& body) {
    // Bodies resting on this one must notice that it has gone.
    wakePartners(body);
    scene_->world.removeRigidBody(&body.rigid());
    body.inWorld = false;
}

template <class Change>
void PhysicsWorld::refile(BulletBody& body, Change&& change) {
    if (body.inWorld) removeFromWorld(body);
    change();
    if (body.settings().enabled) addToWorld(body);
}

void PhysicsWorld::wakePartners(BulletBody& body) {
    const btBroadphaseProxy* proxy = body.rigid().getBroadphaseHandle();
    if (!proxy || !body.settings().detectCollisions) return;
    btBroadphasePairArray& pairs = scene_->world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == proxy ? pair.m_pProxy0
                                                                   : nullptr;
        if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    }
}

// --- Switches ----------------------------------------------------------------------------

MotionType PhysicsWorld::motion(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().motion : MotionType::staticBody;
}

void PhysicsWorld::setMotion(BodyId id, MotionType motion) {
    BulletBody* body = find(id);
    if (!body || body->settings().motion == motion) return;
    refile(*body, [&] { body->setMotion(motion, gravity_); });
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    setMotion(id, kinematic ? MotionType::kinematicBody : MotionType::dynamicBody);
}

bool PhysicsWorld::detectsCollisions(BodyId id) const {
    const BulletBody* body = find(id);
    return body && body->settings().detectCollisions;
}

void PhysicsWorld::setDetectCollisions(BodyId id, bool detect) {
    BulletBody* body = find(id);
    if (!body || body->settings().detectCollisions == detect) return;
    refile(*body, [&] { body->setDetectCollisions(detect); });
    if (!detect) contacts_.dropBody(id);
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BulletBody* body = find(id);
    return body && body->settings().enabled;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BulletBody* body = find(id);
    if (!body || body->settings().enabled == enabled) return;
    body->setEnabled(enabled);
    if (enabled) {
        addToWorld(*body);
    } else {
        removeFromWorld(*body);
        contacts_.dropBody(id);
    }
}

bool PhysicsWorld::isTrigger(BodyId id) const {
    const BulletBody* body = find(id);
    return body && body->settings().trigger;
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
    BulletBody* body = find(id);
    if (!body || body->settings().trigger == trigger) return;
    refile(*body, [&] { body->setTrigger(trigger); });
}

int PhysicsWorld::layer(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().layer : 0;
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    BulletBody* body = find(id);
    if (!body || !isValidLayer(layer) || body->settings().layer == layer) return;
    refile(*body, [&] { body->setLayer(layer); });
}

bool PhysicsWorld::usesGravity(BodyId id) const {
    const BulletBody* body = find(id);
    return body && body->settings().useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    if (BulletBody* body = find(id)) body->setUseGravity(useGravity, gravity_);
}

float PhysicsWorld::mass(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    BulletBody* body = find(id);
    if (!body) return;
    body->setMass(mass, gravity_);
    if (body->inWorld && body->settings().motion == MotionType::dynamicBody)
        body->rigid().activate(true);
}

void PhysicsWorld::setDamping(BodyId id, float linear, float angular) {
    if (BulletBody* body = find(id)) body->setDamping(linear, angular);
}

void PhysicsWorld::setContinuousCollision(BodyId id, const ContinuousCollision& continuous) {
    if (BulletBody* body = find(id)) body->setContinuousCollision(continuous);
}

// --- Place and motion --------------------------------------------------------------------

Pose PhysicsWorld::pose(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->pose() : Pose{};
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    BulletBody* body = find(id);
    if (!body) return;
    body->setPose(pose);
    if (!body->inWorld) return;
    scene_->world.updateSingleAabb(&body->rigid());
    // Bullet wakes what an active kinematic body touches; static and dynamic bodies that
    // jump must wake the sleepers they leave or land on themselves.
    if (body->settings().motion != MotionType::kinematicBody) wakePartners(*body);
}

void PhysicsWorld::moveKinematic(BodyId id, const Pose& pose) {
    BulletBody* body = find(id);
    if (!body) return;
    if (body->settings().motion != MotionType::kinematicBody ||
        !body->settings().detectCollisions) {
        setPose(id, pose);
        return;
    }
    body->setKinematicTarget(pose);
}

namespace {

bool isDynamic(const BulletBody* body) {
    return body && body->settings().motion == MotionType::dynamicBody;
}

}  // namespace

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? toGlm(body->rigid().getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& velocity) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().setLinearVelocity(toBt(velocity));
    if (velocity != glm::vec3(0.0f)) body->rigid().activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? toGlm(body->rigid().getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().setAngularVelocity(toBt(angularVelocity));
    if (angularVelocity != glm::vec3(0.0f)) body->rigid().activate(true);
}

void PhysicsWorld::applyImpulse(BodyId id, const glm::vec3& impulse) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().applyCentralImpulse(toBt(impulse));
    body->rigid().activate(true);
}

void PhysicsWorld::applyTorqueImpulse(BodyId id, const glm::vec3& impulse) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().applyTorqueImpulse(toBt(impulse));
    body->rigid().activate(true);
}

void PhysicsWorld::applyForce(BodyId id, const glm::vec3& force) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().applyCentralForce(toBt(force));
    body->rigid().activate(true);
}

void PhysicsWorld::applyTorque(BodyId id, const glm::vec3& torque) {
    BulletBody* body = find(id);
    if (!isDynamic(body)) return;
    body->rigid().applyTorque(toBt(torque));
    body->rigid().activate(true);
}

void PhysicsWorld::wake(BodyId id) {
    BulletBody* body = find(id);
    if (isDynamic(body)) body->rigid().activate(true);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BulletBody* body = find(id);
    return isDynamic(body) && body->isSleeping();
}

// --- Shapes ------------------------------------------------------------------------------

std::vector<ShapeDesc> PhysicsWorld::shapes(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().shapes : std::vector<ShapeDesc>{};
}

void PhysicsWorld::setShape(BodyId id, std::size_t index, const ShapeDesc& shape) {
    const BulletBody* body = find(id);
    if (!body || index >= body->settings().shapes.size()) return;
    std::vector<ShapeDesc> changed = body->settings().shapes;
    changed[index] = shape;
    setShapes(id, std::move(changed));
}

void PhysicsWorld::setShapes(BodyId id, std::vector<ShapeDesc> shapes) {
    BulletBody* body = find(id);
    if (!body) return;
    refile(*body, [&] { body->setShapes(std::move(shapes), gravity_); });
}

Bounds PhysicsWorld::bounds(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->bounds() : Bounds{};
}

// --- Queries -----------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layers,
                                            TriggerHits triggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 unit = direction / length;

    // Bullet reports where along the segment it hit as a fraction, so a very long segment
    // loses precision: test only the part inside the world's bounds.
    btVector3 lo;
    btVector3 hi;
    scene_->broadphase.getBroadphaseAabb(lo, hi);
    const auto span = clipRay(origin, unit, maxDistance, toGlm(lo) - glm::vec3(kRayClipMargin),
                              toGlm(hi) + glm::vec3(kRayClipMargin));
    if (!span) return std::nullopt;
    const auto [near, far] = *span;
    const btVector3 from = toBt(origin + unit * near);
    const btVector3 to = toBt(origin + unit * far);

    bullet::LayerRayCallback callback(from, to, layers, triggers);
    scene_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    const BulletBody& body = *BulletBody::of(callback.m_collisionObject);
    RayHit hit;
    hit.body = body.id();
    hit.userValue = body.settings().userValue;
    hit.distance = near + callback.m_closestHitFraction * (far - near);
    hit.point = origin + unit * hit.distance;
    const glm::vec3 normal = toGlm(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return hit;
}

}  // namespace pm::platform
