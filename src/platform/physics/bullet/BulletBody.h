#pragma once
// One body of the world: its settings and the Bullet rigid body that carries them out.
// Changes that alter how Bullet files the body (motion type, shapes, trigger) are followed by
// the PhysicsWorld, which brings Bullet's bookkeeping in line or refiles the body.
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/bullet/BuiltShape.h"
#include "platform/physics/bullet/PartnerPass.h"

class btRigidBody;
class btVector3;

namespace pm::platform::bullet {

class BulletBody {
  public:
    BulletBody(BodyId id, const BodyDesc& desc, const glm::vec3& worldGravity);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    BodyId id() const { return id_; }
    const BodyDesc& settings() const { return settings_; }
    btRigidBody& rigid() { return *rigid_; }
    const btRigidBody& rigid() const { return *rigid_; }
    // The body a Bullet collision object carries; asked for every pair Bullet looks at.
    static BulletBody* of(const void* bulletObject) {
        const auto* object = static_cast<const btCollisionObject*>(bulletObject);
        return static_cast<BulletBody*>(object->getUserPointer());
    }
    // Kept on Bullet's object too, which every contact's bodies are read from anyway.
    static bool reportsCollisions(const btCollisionObject& object) {
        return object.getUserIndex2() == kReportsCollisions;
    }

    bool inWorld = false;
    // Put somewhere by the caller since the last step. A body that does not move by itself
    // (static, or asleep) but was placed must still have its trigger pairs looked at.
    bool placed = false;
    // Kinematic bodies: on the world's list of those awake, and the step of their last move.
    bool awakeKinematic = false;
    std::uint64_t movedAtStep = 0;
    // Owed to the bodies paired with this one at the next partner pass.
    PartnerUpdate partnerUpdate = PartnerUpdate::nothing;

    // The world refiles the body around these, or updates how Bullet holds it in place.
    void setMotion(MotionType motion, const glm::vec3& worldGravity);
    void setShapes(std::vector<ShapeDesc> shapes, const glm::vec3& worldGravity);
    void setTrigger(bool trigger);

    // Any time.
    void setReportsCollisions(bool reports);
    void setLayer(int layer) { settings_.layer = layer; }
    void setEnabled(bool enabled) { settings_.enabled = enabled; }
    void setDetectCollisions(bool detect) { settings_.detectCollisions = detect; }
    void setMass(float mass, const glm::vec3& worldGravity);
    void setUseGravity(bool useGravity, const glm::vec3& worldGravity);
    void setDamping(float linear, float angular);
    void setContinuousCollision(const ContinuousCollision& continuous);

    // The activation Bullet needs after the body (re-)enters the world or changes: kinematic
    // bodies that meet others are awake (the world puts them to sleep once they stand still,
    // so that what rests on them can sleep too); frozen
    // ones (no collision detection) sleep for good, so a step does not visit them.
    void settleActivation();
    bool isSleeping() const;
    bool meetsOthers() const;

    Pose pose() const;
    // A teleport: no velocity is derived from the jump.
    void setPose(const Pose& pose);
    // Kinematic bodies: where to be at the end of the next step, arriving with the velocity
    // that takes them there.
    void setKinematicTarget(const Pose& pose);
    Bounds bounds() const;

  private:
    static constexpr int kReportsCollisions = 1;

    void applyMassAndFlags(const glm::vec3& worldGravity);
    void applyContinuousCollision();

    BodyId id_;
    BodyDesc settings_;
    BuiltShape shape_;
    std::unique_ptr<btRigidBody> rigid_;
};

// Whether Bullet should look for contacts between the two at all, layers aside: a trigger
// pair needs one non-static body, a solid pair one dynamic body.
bool bodiesMeet(const BulletBody& a, const BulletBody& b);

}  // namespace pm::platform::bullet
