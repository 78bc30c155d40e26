#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/bullet/BulletAllocation.h"
#include "platform/physics/bullet/BulletBody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletScene.h"
#include "platform/physics/bullet/PartnerPass.h"
#include "platform/physics/bullet/SolidTouches.h"
#include "platform/physics/bullet/WorldRayCast.h"

namespace pm::platform {

using bullet::BulletBody;
using bullet::toBt;
using bullet::toGlm;

namespace {

std::unique_ptr<bullet::BulletScene> makeScene(ContactTracker& contacts) {
    // Chosen before the scene's pools are made, so their pages stay untouched until used.
    bullet::useUnclearedAllocation();
    return std::make_unique<bullet::BulletScene>(contacts);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(makeScene(contacts_)) {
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

void PhysicsWorld::setProfile(FrameProfile* profile) {
    profile_ = profile;
    scene_->world.profile = profile;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    ProfileScope scope(profile_, FrameSection::physicsOther);
    updatePartners();
    {
        ProfileScope tracking(profile_, FrameSection::contactTracking);
        contacts_.beginStep();
    }
    // No substeps: the caller's fixed step is the simulation step.
    scene_->world.stepSimulation(dt, 0);
    // Trigger pairs were reported by the dispatcher during the step; the solid ones come
    // from the narrowphase's contacts.
    ProfileScope tracking(profile_, FrameSection::contactTracking);
    bullet::collectSolidTouches(scene_->dispatcher, scene_->world.predictiveManifolds(), contacts_,
                                guesses_);
    contacts_.endStep();
    for (BodyId id : placed_) {
        if (BulletBody* body = find(id)) body->placed = false;
    }
    placed_.clear();
    ++steps_;
    restKinematicBodies();
}

std::size_t PhysicsWorld::candidatePairs() const {
    return static_cast<std::size_t>(scene_->world.getPairCache()->getNumOverlappingPairs());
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
    if (!find(id)) return;
    if (bulkRemoval_) {
        leaving_.push_back(id);
        return;
    }
    destroyNow(id);
}

void PhysicsWorld::destroyNow(BodyId id) {
    BulletBody* body = find(id);
    if (!body) return;
    if (body->inWorld) removeFromWorld(*body);
    contacts_.dropBody(id);
    slots_[id.index].body.reset();
    freeSlots_.push_back(id.index);
    --bodyCount_;
}

namespace {

bool earlier(BodyId a, BodyId b) { return a.toBits() < b.toBits(); }

}  // namespace

void PhysicsWorld::beginBulkRemoval() {
    bulkRemoval_ = true;
    leaving_.reserve(bodyCount_);
}

void PhysicsWorld::endBulkRemoval() {
    bulkRemoval_ = false;
    std::vector<BodyId> leaving;
    leaving.swap(leaving_);
    // The same body destroyed twice is still one body.
    std::sort(leaving.begin(), leaving.end(), earlier);
    leaving.erase(std::unique(leaving.begin(), leaving.end()), leaving.end());
    std::size_t filedLeaving = 0;
    for (BodyId id : leaving) {
        if (BulletBody* body = find(id); body && body->inWorld) ++filedLeaving;
    }
    std::size_t filed = 0;
    for (const Slot& slot : slots_) {
        if (slot.body && slot.body->inWorld) ++filed;
    }
    // Only when nothing stays: a pair of sleeping bodies that stayed would lose its contact,
    // which Bullet does not look for again until one of them wakes.
    if (filedLeaving > kFewLeaving && filedLeaving == filed) removeEveryBody();
    for (BodyId id : leaving) destroyNow(id);
}

namespace {

// Frees every pair's algorithm and contacts, while every body is still alive.
class DropEveryPair : public btOverlapCallback {
  public:
    bool processOverlap(btBroadphasePair&) override { return true; }
};

}  // namespace

void PhysicsWorld::removeEveryBody() {
    DropEveryPair drop;
    scene_->world.getPairCache()->processAllOverlappingPairs(&drop, &scene_->dispatcher);
    // The broadphase goes whole, so no body needs taking out of it, and Bullet's lists of
    // bodies are emptied at once.
    std::vector<btBroadphaseProxy*> rayProxies;
    rayProxies.reserve(bodyCount_);
    for (Slot& slot : slots_) {
        if (!slot.body || !slot.body->inWorld) continue;
        btRigidBody& rigid = slot.body->rigid();
        rayProxies.push_back(scene_->broadphase->takeRayProxy(rigid.getBroadphaseHandle()));
        rigid.setBroadphaseHandle(nullptr);
        slot.body->inWorld = false;
    }
    scene_->world.removeEveryBody();
    scene_->renewBroadphase();
    for (btBroadphaseProxy* rayProxy : rayProxies) bullet::SweepBroadphase::freeRayProxy(rayProxy);
}

std::uint64_t PhysicsWorld::userValue(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().userValue : 0;
}

void PhysicsWorld::addToWorld(BulletBody& body) {
    if (!body.inWorld) {
        if (scene_->broadphase->full()) growBroadphase();
        scene_->world.addRigidBody(&body.rigid(), groupOf(body), maskOf(body));
        scene_->world.updateSingleAabb(&body.rigid());  // the proxy keeps its bounds from now on
        body.inWorld = true;
    } else {
        // Parked: it kept its place in the broadphase, so only its pairs have to be found.
        setFilter(body);
        addPairs(body);
    }
    settle(body);
    markPlaced(body);
    // A static body finds sleeping bodies in it that would never be looked at again.
    if (body.settings().motion == MotionType::staticBody) {
        requestPartnerUpdate(body, bullet::PartnerUpdate::wake);
    }
}

int PhysicsWorld::groupOf(const BulletBody& body) const {
    return body.settings().enabled ? static_cast<int>(layerBit(body.settings().layer)) : 0;
}

int PhysicsWorld::maskOf(const BulletBody& body) const {
    const BodyDesc& settings = body.settings();
    const bool meets = settings.enabled && settings.detectCollisions;
    return meets ? static_cast<int>(layers_.maskFor(settings.layer)) : 0;
}

void PhysicsWorld::setFilter(BulletBody& body) {
    btBroadphaseProxy& proxy = *body.rigid().getBroadphaseHandle();
    const int mask = maskOf(body);
    // While it met nothing its ends in the sweep may have been left behind (updateLooseBounds).
    if (proxy.m_collisionFilterMask == 0 && mask != 0) {
        scene_->broadphase->catchUp(&proxy, &scene_->dispatcher);
    }
    proxy.m_collisionFilterGroup = groupOf(body);
    proxy.m_collisionFilterMask = mask;
}

void PhysicsWorld::addPairs(BulletBody& body) {
    btBroadphaseProxy* proxy = body.rigid().getBroadphaseHandle();
    if (!proxy || proxy->m_collisionFilterMask == 0) return;
    scene_->broadphase->collectNeighbours(body.rigid(), neighbours_);
    btOverlappingPairCache& pairs = *scene_->broadphase->getOverlappingPairCache();
    for (btCollisionObject* other : neighbours_) {
        btBroadphaseProxy* otherProxy = other->getBroadphaseHandle();
        // Only where the sweep itself sees overlap, or it would never end the pair.
        if (!scene_->broadphase->testAabbOverlap(proxy, otherProxy)) continue;
        pairs.addOverlappingPair(proxy, otherProxy);  // the filter decides; no duplicates
    }
}

void PhysicsWorld::park(BulletBody& body) {
    // Out of play but still filed, so coming back costs no re-sorting of the broadphase: it
    // meets nothing, is not simulated, and rays pass it by. Its pairs end with the next
    // partner pass, which also wakes what rested on it.
    requestPartnerUpdate(body, bullet::PartnerUpdate::endAll);
    setFilter(body);
    settle(body);
}

void PhysicsWorld::settle(BulletBody& body) {
    body.settleActivation();
    noteKinematicMove(body);
}

void PhysicsWorld::noteKinematicMove(BulletBody& body) {
    scene_->world.kinematicChanged(body.rigid());
    const BodyDesc& settings = body.settings();
    if (settings.motion != MotionType::kinematicBody || !settings.detectCollisions ||
        !settings.enabled || !body.inWorld) {
        return;
    }
    body.rigid().activate(true);
    body.movedAtStep = steps_;
    if (!body.awakeKinematic) {
        body.awakeKinematic = true;
        awakeKinematic_.push_back(body.id());
    }
}

void PhysicsWorld::restKinematicBodies() {
    std::erase_if(awakeKinematic_, [&](BodyId id) {
        BulletBody* body = find(id);
        if (!body) return true;
        const BodyDesc& settings = body->settings();
        const bool stillKinematic = settings.motion == MotionType::kinematicBody &&
                                    settings.detectCollisions && settings.enabled && body->inWorld;
        if (stillKinematic && steps_ - body->movedAtStep < kKinematicRestSteps) return false;
        if (stillKinematic) {
            body->rigid().forceActivationState(ISLAND_SLEEPING);
            scene_->world.kinematicChanged(body->rigid());
        }
        body->awakeKinematic = false;
        return true;
    });
}

void PhysicsWorld::markPlaced(BulletBody& body) {
    scene_->world.kinematicChanged(body.rigid());
    if (body.placed) return;
    body.placed = true;
    placed_.push_back(body.id());
}

void PhysicsWorld::growBroadphase() {
    struct Filed {
        btRigidBody* rigid;
        int group;
        int mask;
        int activation;
        float deactivationTime;
    };
    std::vector<Filed> filed;
    for (Slot& slot : slots_) {
        if (!slot.body || !slot.body->inWorld) continue;
        btRigidBody& rigid = slot.body->rigid();
        const btBroadphaseProxy& proxy = *rigid.getBroadphaseHandle();
        filed.push_back({&rigid, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask,
                         rigid.getActivationState(), rigid.getDeactivationTime()});
        scene_->world.removeRigidBody(&rigid);
    }
    scene_->growBroadphase();
    for (const Filed& f : filed) {
        scene_->world.addRigidBody(f.rigid, f.group, f.mask);
        scene_->world.updateSingleAabb(f.rigid);
        f.rigid->forceActivationState(f.activation);
        f.rigid->setDeactivationTime(f.deactivationTime);
    }
}

void PhysicsWorld::removeFromWorld(BulletBody& body) {
    // Bodies resting on this one must notice that it has gone, before its pairs go with it.
    requestPartnerUpdate(body, bullet::PartnerUpdate::wake);
    updatePartners();
    scene_->world.removeRigidBody(&body.rigid());
    body.inWorld = false;
}

template <class Change>
void PhysicsWorld::refile(BulletBody& body, Change&& change) {
    if (body.inWorld) removeFromWorld(body);
    change();
    if (body.settings().enabled) addToWorld(body);
}

namespace {

int motionRank(MotionType motion) {
    switch (motion) {
        case MotionType::staticBody:
            return 0;
        case MotionType::kinematicBody:
            return 1;
        case MotionType::dynamicBody:
            return 2;
    }
    return 0;
}

}  // namespace

void PhysicsWorld::requestPartnerUpdate(BulletBody& body, bullet::PartnerUpdate update) {
    if (!body.inWorld) return;
    if (body.partnerUpdate == bullet::PartnerUpdate::nothing) partnerRequests_.push_back(body.id());
    body.partnerUpdate = std::max(body.partnerUpdate, update);
}

void PhysicsWorld::updatePartners() {
    if (partnerRequests_.empty()) return;
    btOverlappingPairCache& pairs = *scene_->world.getPairCache();
    bullet::PartnerPass pass(scene_->filter);
    // A few bodies' pairs are found through their neighbours; for many, one pass over every
    // pair is cheaper.
    if (partnerRequests_.size() * kPairsPerRequest >
        static_cast<std::size_t>(pairs.getNumOverlappingPairs())) {
        pairs.processAllOverlappingPairs(&pass, &scene_->dispatcher);
    } else {
        for (BodyId id : partnerRequests_) {
            BulletBody* body = find(id);
            if (!body || !body->inWorld) continue;
            btBroadphaseProxy* proxy = body->rigid().getBroadphaseHandle();
            scene_->broadphase->collectNeighbours(body->rigid(), neighbours_);
            for (btCollisionObject* other : neighbours_) {
                btBroadphaseProxy* otherProxy = other->getBroadphaseHandle();
                btBroadphasePair* pair = pairs.findPair(proxy, otherProxy);
                if (pair && pass.processOverlap(*pair)) {
                    pairs.removeOverlappingPair(proxy, otherProxy, &scene_->dispatcher);
                }
            }
        }
    }
    for (BodyId id : partnerRequests_) {
        if (BulletBody* body = find(id)) body->partnerUpdate = bullet::PartnerUpdate::nothing;
    }
    partnerRequests_.clear();
}

// --- Switches ----------------------------------------------------------------------------

MotionType PhysicsWorld::motion(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().motion : MotionType::staticBody;
}

void PhysicsWorld::setMotion(BodyId id, MotionType motion) {
    BulletBody* body = find(id);
    if (!body || body->settings().motion == motion) return;
    const bool down = motionRank(motion) < motionRank(body->settings().motion);
    body->setMotion(motion, gravity_);
    if (!body->inWorld) return;
    // The body stays where Bullet filed it. Going down (dynamic to kinematic to static) only
    // ends pairs, which the next partner pass settles for all such bodies at once: freezing a
    // heap of parts costs no re-sorting of the broadphase. Going up, the filter lets it have
    // pairs it was refused, which are looked for among its neighbours.
    scene_->world.motionChanged(body->rigid());
    if (down) {
        requestPartnerUpdate(*body, bullet::PartnerUpdate::endRefused);
    } else {
        addPairs(*body);
    }
    settle(*body);
    markPlaced(*body);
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
    body->setDetectCollisions(detect);
    if (!body->inWorld) return;
    // Either way the body stays filed: off, it meets nothing and its pairs end; on, it finds
    // its pairs among its neighbours.
    setFilter(*body);
    if (detect) {
        addPairs(*body);
    } else {
        requestPartnerUpdate(*body, bullet::PartnerUpdate::endAll);
        contacts_.dropBody(id);
    }
    settle(*body);
    markPlaced(*body);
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
        if (body->inWorld) park(*body);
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

void PhysicsWorld::setReportsCollisions(BodyId id, bool reports) {
    BulletBody* body = find(id);
    if (!body || body->settings().reportsCollisions == reports) return;
    body->setReportsCollisions(reports);
    if (reports) contacts_.adopt(id);
}

int PhysicsWorld::layer(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->settings().layer : 0;
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    BulletBody* body = find(id);
    if (!body || !isValidLayer(layer) || body->settings().layer == layer) return;
    body->setLayer(layer);
    if (!body->inWorld) return;
    // In place: pairs the new layer refuses end, those it allows are looked for.
    setFilter(*body);
    requestPartnerUpdate(*body, bullet::PartnerUpdate::endRefused);
    addPairs(*body);
    markPlaced(*body);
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
    if (BulletBody* body = find(id)) place(*body, pose);
}

void PhysicsWorld::place(BulletBody& body, const Pose& pose) {
    body.setPose(pose);
    if (!body.inWorld) return;
    noteKinematicMove(body);
    if (body.settings().motion != MotionType::dynamicBody) {
        updateLooseBounds(body);
    } else {
        scene_->world.updateSingleAabb(&body.rigid());
    }
    markPlaced(body);
    // Bullet wakes what an active kinematic body touches; static and dynamic bodies that
    // jump must wake the sleepers they leave or land on themselves. A trigger holds nothing
    // up, and its pairs are looked at again because it was placed.
    if (body.settings().motion != MotionType::kinematicBody && !body.settings().trigger) {
        requestPartnerUpdate(body, bullet::PartnerUpdate::wake);
    }
}

void PhysicsWorld::updateLooseBounds(BulletBody& body) {
    // Bodies that code moves a little every frame (the sheets coming out of the machine, side by
    // side, the ends of their bounds level with each other; the settled parts riding away in a
    // truck) are filed in the broadphase with room around them, and refiled only once they leave
    // it: refiling one shifts its ends past those of every neighbour that has not moved yet. The
    // pairs it finds are a few more, never fewer. A kinematic body that Bullet moves has its
    // bounds made tight again by the world's step.
    constexpr btScalar kRoom = 0.25f;
    btRigidBody& rigid = body.rigid();
    btBroadphaseProxy* proxy = rigid.getBroadphaseHandle();
    btVector3 lo, hi;
    rigid.getCollisionShape()->getAabb(rigid.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const btVector3& filedLo = proxy->m_aabbMin;
    const btVector3& filedHi = proxy->m_aabbMax;
    if (filedLo.x() <= lo.x() && filedLo.y() <= lo.y() && filedLo.z() <= lo.z() &&
        hi.x() <= filedHi.x() && hi.y() <= filedHi.y() && hi.z() <= filedHi.z()) {
        return;
    }
    const btVector3 room(kRoom, kRoom, kRoom);
    // A body that meets nothing and whose pairs have all ended needs no place in the sweep
    // until it may meet others again (setFilter); the tree kept for rays still has it where
    // it is.
    if (proxy->m_collisionFilterMask == 0 && body.partnerUpdate == bullet::PartnerUpdate::nothing) {
        scene_->broadphase->setAabbUnswept(proxy, lo - room, hi + room, &scene_->dispatcher);
        return;
    }
    scene_->broadphase->setAabb(proxy, lo - room, hi + room, &scene_->dispatcher);
}

void PhysicsWorld::moveKinematic(BodyId id, const Pose& pose) {
    BulletBody* body = find(id);
    if (!body) return;
    if (body->settings().motion != MotionType::kinematicBody ||
        !body->settings().detectCollisions) {
        place(*body, pose);
        return;
    }
    body->setKinematicTarget(pose);
    noteKinematicMove(*body);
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

std::optional<Pose> PhysicsWorld::awakeDynamicPose(BodyId id) const {
    const BulletBody* body = find(id);
    if (!isDynamic(body) || body->isSleeping()) return std::nullopt;
    return body->pose();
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
    if (!body->inWorld) {
        body->setShapes(std::move(shapes), gravity_);
        return;
    }
    // In place, as a part shrinking away does every step: what Bullet worked out for the old
    // shapes is dropped from the body's pairs, and its bounds follow the new ones.
    btOverlappingPairCache& pairs = *scene_->world.getPairCache();
    btBroadphaseProxy* proxy = body->rigid().getBroadphaseHandle();
    scene_->broadphase->collectNeighbours(body->rigid(), neighbours_);
    for (btCollisionObject* other : neighbours_) {
        if (btBroadphasePair* pair = pairs.findPair(proxy, other->getBroadphaseHandle())) {
            pairs.cleanOverlappingPair(*pair, &scene_->dispatcher);
        }
    }
    body->setShapes(std::move(shapes), gravity_);
    scene_->world.updateSingleAabb(&body->rigid());
    addPairs(*body);
    if (body->settings().motion != MotionType::kinematicBody && !body->settings().trigger) {
        requestPartnerUpdate(*body, bullet::PartnerUpdate::wake);
    }
    settle(*body);
    markPlaced(*body);
}

Bounds PhysicsWorld::bounds(BodyId id) const {
    const BulletBody* body = find(id);
    return body ? body->bounds() : Bounds{};
}

// --- Queries -----------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layers,
                                            TriggerHits triggers) const {
    return bullet::castRay(scene_->world, origin, direction, maxDistance, layers, triggers);
}

}  // namespace pm::platform
