/*
 * Carries a body's settings over to a Bullet rigid body and reads its place back. Setters store
 * the value in settings_ and push it to rigid_; mass, inertia, motion flags and gravity go through
 * applyMassAndFlags together. Bullet places the body by the frame of its built shape, not by the
 * game's pose, so poses pass through compose on the way in and withoutFrame on the way out.
 * Activation is separate: settleActivation has to follow a change of motion or of the enabled
 * setting.
 */
#include "platform/physics/bullet/BulletBody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/Log.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/BulletMath.h"

namespace pm::platform::bullet {

namespace {

// Share of the inner radius the swept sphere takes, so that it stays clear of the surface.
constexpr float kSweptSphereShare = 0.8f;

// Only the value given to Bullet is replaced; settings_ keeps the mass asked for. NaN fails the
// comparison too and becomes 1.
float positiveMass(float mass) {
    if (mass > 0.0f) return mass;
    log().warning("physics: a dynamic body needs a positive mass; using 1");
    return 1.0f;
}

// Places inner, given in outer's axes, in the space outer lies in. With outer at (1, 0, 0) turned
// 90 degrees about z and inner at (1, 0, 0), the offset turns to (0, 1, 0) and the result is at
// (1, 1, 0).
Pose compose(const Pose& outer, const Pose& inner) {
    return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

// Undoes compose(pose, frame). The rotation is recovered first because the frame's offset is
// turned by it; the conjugate is an inverse only if the frame's rotation is a unit quaternion.
Pose withoutFrame(const Pose& bulletPose, const Pose& frame) {
    const glm::quat rotation = bulletPose.rotation * glm::conjugate(frame.rotation);
    return {bulletPose.position - rotation * frame.position, rotation};
}

}  // namespace

BulletBody::BulletBody(BodyId id, const BodyDesc& desc, const glm::vec3& worldGravity)
    : id_(id), settings_(desc), shape_(desc.shapes) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.root());
    info.m_startWorldTransform = toBt(compose(desc.pose, shape_.frame()));
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(this);
    setTrigger(desc.trigger);
    setReportsCollisions(desc.reportsCollisions);
    setDamping(desc.linearDamping, desc.angularDamping);
    applyMassAndFlags(worldGravity);
    applyContinuousCollision();
}

// Defined here because unique_ptr needs the full btRigidBody to delete it. rigid_ is declared
// after shape_ and so is destroyed first, before the shape it points to.
BulletBody::~BulletBody() = default;

void BulletBody::setMotion(MotionType motion, const glm::vec3& worldGravity) {
    settings_.motion = motion;
    applyMassAndFlags(worldGravity);
}

void BulletBody::setShapes(std::vector<ShapeDesc> shapes, const glm::vec3& worldGravity) {
    // Read before shape_ changes, since pose() takes off the frame the current transform was made
    // with.
    const Pose current = pose();
    settings_.shapes = std::move(shapes);
    shape_ = BuiltShape(settings_.shapes);
    rigid_->setCollisionShape(shape_.root());
    const btTransform placed = toBt(compose(current, shape_.frame()));
    rigid_->setWorldTransform(placed);
    rigid_->setInterpolationWorldTransform(placed);
    applyMassAndFlags(worldGravity);
    applyContinuousCollision();
}

void BulletBody::setTrigger(bool trigger) {
    settings_.trigger = trigger;
    int flags = rigid_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid_->setCollisionFlags(flags);
}

void BulletBody::setReportsCollisions(bool reports) {
    settings_.reportsCollisions = reports;
    rigid_->setUserIndex2(reports ? kReportsCollisions : 0);
}

void BulletBody::setMass(float mass, const glm::vec3& worldGravity) {
    settings_.mass = mass;
    if (settings_.motion == MotionType::dynamicBody) applyMassAndFlags(worldGravity);
}

void BulletBody::setUseGravity(bool useGravity, const glm::vec3& worldGravity) {
    settings_.useGravity = useGravity;
    if (useGravity) {
        rigid_->setFlags(rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(toBt(worldGravity));
    } else {
        // With this flag Bullet's world no longer hands its own gravity to the body, so the zero
        // set below stays.
        rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(btVector3(0, 0, 0));
    }
}

void BulletBody::setDamping(float linear, float angular) {
    settings_.linearDamping = std::clamp(linear, 0.0f, 1.0f);
    settings_.angularDamping = std::clamp(angular, 0.0f, 1.0f);
    rigid_->setDamping(settings_.linearDamping, settings_.angularDamping);
}

void BulletBody::setContinuousCollision(const ContinuousCollision& continuous) {
    settings_.continuous = continuous;
    applyContinuousCollision();
}

void BulletBody::applyMassAndFlags(const glm::vec3& worldGravity) {
    int flags = rigid_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings_.motion == MotionType::kinematicBody)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);

    if (settings_.motion == MotionType::dynamicBody) {
        const float mass = positiveMass(settings_.mass);
        btVector3 inertia(0, 0, 0);
        // Bullet takes zero inertia as unable to turn, so a body without shapes gets 2/5 m r² with
        // r = 0.5, which is 0.1 m: a mass of 4 gives 0.4 about each axis.
        if (shape_.empty()) {
            inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);  // a half-unit ball
        } else {
            shape_.root()->calculateLocalInertia(mass, inertia);
        }
        rigid_->setMassProps(mass, inertia);
    } else {
        // Zero mass also marks the body static for Bullet; the kinematic flag set above
        // tells it apart.
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
        // Motion left over from being dynamic would otherwise stay on a body that no force can
        // slow.
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
        rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
        rigid_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rigid_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    // setMassProps changes only the local inertia; this brings the world-space one in line with
    // the body's rotation.
    rigid_->updateInertiaTensor();
    rigid_->clearForces();
    setUseGravity(settings_.useGravity, worldGravity);
}

void BulletBody::applyContinuousCollision() {
    const ContinuousCollision& ccd = settings_.continuous;
    if (!ccd.enabled || shape_.empty()) {
        // A zero motion threshold turns Bullet's continuous test off for the body.
        rigid_->setCcdMotionThreshold(0.0f);
        rigid_->setCcdSweptSphereRadius(0.0f);
        return;
    }
    const float threshold =
        ccd.motionThreshold > 0.0f ? ccd.motionThreshold : shape_.thinnestHalfSize();
    float radius = ccd.sweptSphereRadius;
    if (radius <= 0.0f) {
        // A body whose centre lies outside its shapes still sweeps a small sphere.
        const float inner = shape_.innerRadius();
        // An inner radius of 0.5 gives 0.4; with none, a thinnest half size of 0.3 gives 0.15.
        radius = inner > 0.0f ? inner * kSweptSphereShare : shape_.thinnestHalfSize() * 0.5f;
    }
    rigid_->setCcdMotionThreshold(threshold);
    rigid_->setCcdSweptSphereRadius(radius);
}

// The states are forced because setActivationState refuses to leave DISABLE_SIMULATION, so a
// parked body could not be brought back with it.
void BulletBody::settleActivation() {
    if (!settings_.enabled) {
        // Parked: neither simulated nor woken by anything until it is enabled again.
        rigid_->forceActivationState(DISABLE_SIMULATION);
        return;
    }
    switch (settings_.motion) {
        case MotionType::staticBody:
            rigid_->forceActivationState(ISLAND_SLEEPING);
            break;
        case MotionType::kinematicBody:
            // Awake when it meets others; the world puts it to sleep once it stands still.
            rigid_->forceActivationState(settings_.detectCollisions ? ACTIVE_TAG : ISLAND_SLEEPING);
            break;
        case MotionType::dynamicBody:
            rigid_->forceActivationState(ACTIVE_TAG);
            rigid_->setDeactivationTime(0.0f);
            break;
    }
}

// A parked body is in DISABLE_SIMULATION and so does not count as asleep.
bool BulletBody::isSleeping() const {
    return rigid_->getActivationState() == ISLAND_SLEEPING;
}

bool BulletBody::meetsOthers() const {
    return settings_.enabled && settings_.detectCollisions;
}

Pose BulletBody::pose() const {
    return withoutFrame(toPose(rigid_->getWorldTransform()), shape_.frame());
}

void BulletBody::setPose(const Pose& pose) {
    const btTransform placed = toBt(compose(pose, shape_.frame()));
    rigid_->setWorldTransform(placed);
    rigid_->setInterpolationWorldTransform(placed);
    if (settings_.motion == MotionType::dynamicBody) {
        rigid_->activate(true);
    }
}

// Leaves the interpolation transform where it was: Bullet derives the velocity from the gap
// between the two, so 0.1 units over a 0.02 s step gives 5 units per second.
void BulletBody::setKinematicTarget(const Pose& pose) {
    rigid_->setWorldTransform(toBt(compose(pose, shape_.frame())));
}

Bounds BulletBody::bounds() const {
    const Pose current = pose();
    if (settings_.shapes.empty()) return {current.position, current.position};
    // The first shape seeds the box; starting from the body's position would take in that point
    // even when the shapes lie to one side.
    Bounds result = shapeBounds(withMinimumSize(settings_.shapes[0]), current);
    for (std::size_t i = 1; i < settings_.shapes.size(); ++i) {
        result.include(shapeBounds(withMinimumSize(settings_.shapes[i]), current));
    }
    return result;
}

// Two static triggers are not paired, a static trigger and a kinematic body are, and a solid
// kinematic body and a solid static one are not.
bool bodiesMeet(const BulletBody& a, const BulletBody& b) {
    const MotionType ma = a.settings().motion;
    const MotionType mb = b.settings().motion;
    if (a.settings().trigger || b.settings().trigger) {
        return ma != MotionType::staticBody || mb != MotionType::staticBody;
    }
    return ma == MotionType::dynamicBody || mb == MotionType::dynamicBody;
}

}  // namespace pm::platform::bullet
