#pragma once
// Rigid-body physics on Bullet: bodies made of boxes, spheres and capsules, trigger zones,
// 32 layers, ray casts, and after each step the triggers and collisions that began or ended.
//
// Bodies are reached through BodyId handles. Every call on a handle whose body is gone does
// nothing and every query returns a neutral value (zero, false, an empty list), so callers
// may hold handles longer than bodies; isValid() tells them apart.
//
// Events: step() replaces events() with what began and ended in that step, exits before
// enters. A body that leaves the world between steps (disabled, collision detection turned
// off, destroyed) ends its pairs at once; those exits open the next step's events. Exits of
// a destroyed body name its old handle, which isValid() then rejects, and carry its user
// value: that is how a caller learns that it can drop whatever it kept for the pair.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameProfile.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/RayHit.h"

class btCollisionObject;
class btPersistentManifold;

namespace pm::platform {

namespace bullet {
class BulletBody;
struct BulletScene;
enum class PartnerUpdate;
}  // namespace bullet

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- The world ---------------------------------------------------------------------
    void setGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const { return gravity_; }
    // Symmetric; applies to contacts and triggers alike. Refiles every body, so it belongs
    // to set-up rather than play.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const { return layers_.collide(layerA, layerB); }

    // One simulation step of `dt` seconds, without substeps; continuous collision detection
    // keeps the bodies that ask for it from passing through walls. A `dt` that is not
    // positive does nothing.
    void step(float dt);
    const std::vector<PhysicsEvent>& events() const { return contacts_.events(); }
    // Steps charge their phases to this profile's sections while it is on; none by default.
    void setProfile(FrameProfile* profile);

    // --- Bodies ------------------------------------------------------------------------
    BodyId createBody(const BodyDesc& desc);
    void destroyBody(BodyId body);
    // Between these, destroyed bodies leave the world together at the end (they stay valid
    // until then): when every body goes at once, as at a scene's end, the broadphase is
    // replaced whole rather than undone a body at a time, each of which costs a pass over
    // every body's place in it. The world is not stepped in between.
    void beginBulkRemoval();
    void endBulkRemoval();
    bool isValid(BodyId body) const { return find(body) != nullptr; }
    std::size_t bodyCount() const { return bodyCount_; }
    std::uint64_t userValue(BodyId body) const;

    // --- Switches ----------------------------------------------------------------------
    MotionType motion(BodyId body) const;
    // Keeps the pose. A body made kinematic or static stops; one made dynamic starts at rest.
    void setMotion(BodyId body, MotionType motion);
    bool isKinematic(BodyId body) const { return motion(body) == MotionType::kinematicBody; }
    // Between kinematic and dynamic; touching pairs go on touching, without exit or enter.
    void setKinematic(BodyId body, bool kinematic);
    bool detectsCollisions(BodyId body) const;
    // Off: the body takes part in no contact and no trigger (its pairs end) but rays still
    // hit it. A kinematic body with detection off costs a step nothing.
    void setDetectCollisions(BodyId body, bool detect);
    bool isEnabled(BodyId body) const;
    // Disabled: out of the world, for rays too; its pairs end.
    void setEnabled(BodyId body, bool enabled);
    bool isTrigger(BodyId body) const;
    void setTrigger(BodyId body, bool trigger);
    // Turned on, the body's solid pairs that already touch go on touching, without an enter.
    void setReportsCollisions(BodyId body, bool reports);
    int layer(BodyId body) const;
    // Layers outside 0..31 are ignored.
    void setLayer(BodyId body, int layer);
    bool usesGravity(BodyId body) const;
    void setUseGravity(BodyId body, bool useGravity);
    float mass(BodyId body) const;
    void setMass(BodyId body, float mass);
    // Fractions of the velocity lost per second, each clamped to 0..1.
    void setDamping(BodyId body, float linear, float angular);
    void setContinuousCollision(BodyId body, const ContinuousCollision& continuous);

    // --- Place and motion --------------------------------------------------------------
    Pose pose(BodyId body) const;
    // A teleport: no velocity is derived from the jump, and a dynamic body keeps its own.
    void setPose(BodyId body, const Pose& pose);
    // Kinematic bodies: the pose to reach by the end of the next step, pushing dynamic
    // bodies on the way. Other bodies, and kinematic ones without collision detection, are
    // simply placed there.
    void moveKinematic(BodyId body, const Pose& pose);
    // Of the centre of mass. Kinematic bodies report the velocity of their last move; only
    // dynamic bodies take a velocity, an impulse, a force or a torque.
    glm::vec3 velocity(BodyId body) const;
    void setVelocity(BodyId body, const glm::vec3& velocity);
    glm::vec3 angularVelocity(BodyId body) const;
    void setAngularVelocity(BodyId body, const glm::vec3& angularVelocity);
    // Changes the velocity at once by impulse / mass.
    void applyImpulse(BodyId body, const glm::vec3& impulse);
    void applyTorqueImpulse(BodyId body, const glm::vec3& impulse);
    // Act during the next step only.
    void applyForce(BodyId body, const glm::vec3& force);
    void applyTorque(BodyId body, const glm::vec3& torque);
    void wake(BodyId body);
    // Dynamic bodies only: whether the simulation has put the body to rest.
    bool isSleeping(BodyId body) const;
    // The pose of a dynamic body that is awake, which a step may have moved; nothing for
    // any other body.
    std::optional<Pose> awakeDynamicPose(BodyId body) const;

    // --- Shapes ------------------------------------------------------------------------
    std::vector<ShapeDesc> shapes(BodyId body) const;
    // Out-of-range indices are ignored. A dynamic body's inertia follows the new shapes.
    void setShape(BodyId body, std::size_t index, const ShapeDesc& shape);
    void setShapes(BodyId body, std::vector<ShapeDesc> shapes);
    // World bounds of the shapes as described, without Bullet's collision margin.
    Bounds bounds(BodyId body) const;

    // --- Queries -----------------------------------------------------------------------
    // The nearest body on `layers` met by the ray within `maxDistance`.
    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  LayerMask layers = kDefaultRaycastLayers,
                                  TriggerHits triggers = TriggerHits::include) const;
    // Whether the pair touched at the end of the last step (and has not been dropped since).
    // Solid pairs count only where one of the two bodies reports collisions.
    bool touching(BodyId a, BodyId b) const { return contacts_.touching(a, b); }
    std::size_t touchingPairs() const { return contacts_.touchingPairs(); }
    // Pairs whose bounds overlap and that the filter lets meet: what a step may examine.
    std::size_t candidatePairs() const;

  private:
    struct Slot {
        std::unique_ptr<bullet::BulletBody> body;
        std::uint32_t generation = 0;
    };

    bullet::BulletBody* find(BodyId body) const;
    void addToWorld(bullet::BulletBody& body);
    // Makes room in a full broadphase: every filed body leaves Bullet's world and comes back,
    // as it was, into a bigger one.
    void growBroadphase();
    // Until the next step, the body's trigger pairs are looked at though it rests.
    void markPlaced(bullet::BulletBody& body);
    // The activation the body's settings call for, after it was filed or changed.
    void settle(bullet::BulletBody& body);
    // Bullet never puts kinematic bodies to sleep, and one that stays awake keeps everything
    // resting on it awake. So a kinematic body that meets others is woken by every move and
    // put to sleep here once it has stood still for a while.
    void noteKinematicMove(bullet::BulletBody& body);
    void place(bullet::BulletBody& body, const Pose& pose);
    void updateLooseBounds(bullet::BulletBody& body);
    void restKinematicBodies();
    // The broadphase group and mask the body's settings call for: none while disabled, no
    // mask while it detects no collisions.
    int groupOf(const bullet::BulletBody& body) const;
    int maskOf(const bullet::BulletBody& body) const;
    void setFilter(bullet::BulletBody& body);
    // Makes the pairs the filter now lets the filed body have with the bodies it overlaps.
    void addPairs(bullet::BulletBody& body);
    // Takes a disabled body out of play while it stays filed.
    void park(bullet::BulletBody& body);
    void removeFromWorld(bullet::BulletBody& body);
    // Takes the body out of Bullet's world around a change to how it is filed.
    template <class Change>
    void refile(bullet::BulletBody& body, Change&& change);
    // `update` is owed to the bodies paired with `body`; the debts are settled together by
    // updatePartners, at the latest before the next step.
    void requestPartnerUpdate(bullet::BulletBody& body, bullet::PartnerUpdate update);
    void updatePartners();
    void destroyNow(BodyId id);
    void removeEveryBody();

    ContactTracker contacts_;  // before the scene, whose dispatcher reports to it
    LayerMatrix layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<bullet::BulletScene> scene_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t bodyCount_ = 0;
    std::vector<BodyId> partnerRequests_;
    std::vector<BodyId> placed_;  // bodies whose `placed` mark the next step clears
    std::vector<btCollisionObject*> neighbours_;
    std::vector<const btPersistentManifold*> guesses_;
    std::uint64_t steps_ = 0;
    std::vector<BodyId> awakeKinematic_;
    bool bulkRemoval_ = false;
    std::vector<BodyId> leaving_;  // destroyed during a bulk removal, still filed
    // Steps a kinematic body stands still before it sleeps: long enough for the velocity of
    // its last move to have gone.
    static constexpr std::uint64_t kKinematicRestSteps = 10;
    // Below this many pairs per waiting body, the partner pass visits only their neighbours.
    static constexpr std::size_t kPairsPerRequest = 16;
    static constexpr std::size_t kFewLeaving = 16;
    FrameProfile* profile_ = nullptr;
};

}  // namespace pm::platform
