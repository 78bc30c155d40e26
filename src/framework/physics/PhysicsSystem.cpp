#include "framework/physics/PhysicsSystem.h"

#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsListener.h"
#include "framework/physics/PhysicsSystemImpl.h"
#include "framework/physics/Rigidbody.h"
#include "framework/physics/ShapeOf.h"

namespace pm::framework {

namespace pp = pm::platform;
using pp::FrameSection;
using pp::ProfileScope;

PhysicsSystem::PhysicsSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsSystem::Impl::Impl(Engine& e) : engine(e), engineAlive(e.lifetime()), profile(&e.profile()) {
    world.setProfile(profile);
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system then find no physics and leave nothing behind; an
    // engine that went first needs nothing.
    if (impl_->engineAlive.expired()) return;
    if (impl_->engine.service<PhysicsSystem>() == this) impl_->engine.provide<PhysicsSystem>(nullptr);
    impl_->engine.removeSystem(*this);
}

void PhysicsSystem::sceneUnloadBegins() { impl_->world.beginBulkRemoval(); }

void PhysicsSystem::sceneUnloadEnds() {
    impl_->forgetDestroyedObjects();
    impl_->world.endBulkRemoval();
}

void PhysicsSystem::physicsStep(float dt) {
    {
        ProfileScope scope(impl_->profile, FrameSection::transformSync);
        impl_->reconcileDirty();
        impl_->syncToWorld();
    }
    impl_->world.step(dt);
    {
        ProfileScope scope(impl_->profile, FrameSection::transformSync);
        impl_->syncFromWorld();
    }
    ProfileScope scope(impl_->profile, FrameSection::notices);
    impl_->deliverEvents();
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
    impl_->reconcileDirty();
    impl_->syncToWorld();
    const float length = glm::length(ray.direction);
    if (length <= 0.0f) return std::nullopt;
    auto hit = impl_->world.rayCast(ray.origin, ray.direction / length, maxDistance, layerMask);
    if (!hit) return std::nullopt;
    const BodyRecord* record = impl_->find(hit->userValue);
    Collider* collider = record ? Impl::colliderOf(*record) : nullptr;
    if (!collider) return std::nullopt;
    return RaycastHit{collider, hit->point, hit->normal, hit->distance};
}

void PhysicsSystem::setLayersCollide(int layerA, int layerB, bool collide) {
    impl_->world.setLayersCollide(layerA, layerB, collide);
}

void PhysicsSystem::setGravity(const glm::vec3& g) { impl_->world.setGravity(g); }

// --- Records -------------------------------------------------------------------------------

BodyRecord& PhysicsSystem::Impl::makeRecord(SceneObject& object, Rigidbody* rigidbody, Collider* collider) {
    auto record = std::make_unique<BodyRecord>();
    record->key = nextKey++;
    record->object = &object;
    record->rigidbody = rigidbody;
    record->collider = collider;
    BodyRecord& ref = *record;
    // Keys only grow, so the lists stay in key order.
    records.push_back(std::move(record));
    recordKeys.push_back(ref.key);
    if (rigidbody) bodyRecords.push_back(&ref);
    return ref;
}

void PhysicsSystem::Impl::setMembers(BodyRecord& record, const std::vector<Collider*>& colliders) {
    unlinkMembers(record);
    record.members = colliders;
    for (Collider* c : record.members) memberOf.emplace(c, &record);
}

void PhysicsSystem::Impl::unlinkMembers(BodyRecord& record) {
    for (Collider* c : record.members) {
        auto [it, end] = memberOf.equal_range(c);
        for (; it != end; ++it) {
            if (it->second == &record) {
                memberOf.erase(it);
                break;
            }
        }
    }
}

void PhysicsSystem::Impl::destroyRecord(BodyRecord& record) {
    if (record.gone) return;
    unlinkMembers(record);
    world.destroyBody(record.body);
    if (record.collider) byCollider.erase(record.collider);
    record.gone = true;
    ++goneRecords;
}

void PhysicsSystem::Impl::tidyRecords(bool always) {
    // A few gone records cost a pass little; closing the gaps costs a walk over the lists.
    if (goneRecords == 0 || (!always && (goneRecords * 8 < records.size() || delivering > 0))) return;
    std::erase_if(bodyRecords, [](const BodyRecord* r) { return r->gone; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]->gone) continue;
        if (kept != i) {
            records[kept] = std::move(records[i]);
            recordKeys[kept] = recordKeys[i];
        }
        ++kept;
    }
    records.resize(kept);
    recordKeys.resize(kept);
    goneRecords = 0;
}

BodyRecord* PhysicsSystem::Impl::find(std::uint64_t key) const {
    auto it = std::lower_bound(recordKeys.begin(), recordKeys.end(), key);
    if (it == recordKeys.end() || *it != key) return nullptr;
    BodyRecord* record = records[static_cast<std::size_t>(it - recordKeys.begin())].get();
    return record->gone ? nullptr : record;
}

BodyRecord* PhysicsSystem::Impl::recordOf(const Rigidbody& rigidbody) const {
    // The handle is the key of the body's record once it has one; a handle from another
    // world, or of a record since destroyed, finds nothing that is this body's.
    BodyRecord* record = rigidbody.handle_ ? find(rigidbody.handle_) : nullptr;
    return record && record->rigidbody == &rigidbody ? record : nullptr;
}

Collider* PhysicsSystem::Impl::colliderOf(const BodyRecord& record) {
    if (record.collider) return record.collider;
    return record.members.empty() ? nullptr : record.members.front();
}

pp::Pose PhysicsSystem::Impl::poseOf(const SceneObject& object) const {
    const Transform& t = object.transform();
    return {t.position(), t.rotation()};
}

bool PhysicsSystem::Impl::followsABody(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return true;
    }
    return false;
}

std::vector<pp::ShapeDesc> PhysicsSystem::Impl::shapesOf(const std::vector<Collider*>& colliders,
                                                         const SceneObject& object) const {
    std::vector<pp::ShapeDesc> shapes;
    const glm::vec3 scale = object.transform().lossyScale();
    for (const Collider* c : colliders) shapes.push_back(shapeOf(*c, scale));
    return shapes;
}

void PhysicsSystem::Impl::refreshShapes(BodyRecord& record) {
    const auto& members = record.collider ? std::vector<Collider*>{record.collider} : record.members;
    if (members.empty()) return;
    world.setShapes(record.body, shapesOf(members, *record.object));
    record.lastScale = record.object->transform().lossyScale();
}

void PhysicsSystem::Impl::setRecordEnabled(BodyRecord& record, bool enabled) {
    if (record.enabled == enabled) return;
    record.enabled = enabled;
    if (enabled) {
        // It may have moved while out of the world.
        world.setPose(record.body, poseOf(*record.object));
        record.lastStamp = record.object->transform().changeStamp();
    }
    world.setEnabled(record.body, enabled);
}

void PhysicsSystem::Impl::reconcileDirty() {
    if (dirty.empty()) return;
    // The list is taken whole (reconciling may mark more), and its buffer kept for the next.
    std::vector<std::weak_ptr<SceneObject>> objects;
    objects.swap(dirty);
    dirty.swap(spareDirty);
    dirtySet.clear();
    for (auto& weak : objects) {
        auto object = weak.lock();
        if (object && !object->destroyed()) reconcile(*object);
    }
    objects.clear();
    if (objects.capacity() > spareDirty.capacity()) spareDirty.swap(objects);
}

// Brings the object's bodies in line with its live components: a live Rigidbody owns the
// live solid colliders of its object; triggers and colliders without a body stand alone.
void PhysicsSystem::Impl::reconcile(SceneObject& object) {
    Rigidbody* rb = object.getComponent<Rigidbody>();
    const bool rbLive = rb && rb->isActiveAndEnabled();
    std::vector<Collider*> solid;
    for (Collider* c : object.getComponents<Collider>()) {
        const bool live = c->isActiveAndEnabled();
        const bool standalone = c->isTrigger() || !rbLive;
        auto it = byCollider.find(c);
        BodyRecord* own = it == byCollider.end() ? nullptr : it->second;
        if (live && !standalone) {
            if (own) destroyRecord(*own);  // it joins the body
            c->handle_ = 0;
            solid.push_back(c);
            continue;
        }
        if (!live) {
            if (own) setRecordEnabled(*own, false);
            continue;
        }
        const bool kinematic = followsABody(object);
        if (!own) {
            own = &makeRecord(object, nullptr, c);
            byCollider[c] = own;
            pp::BodyDesc desc;
            desc.motion = kinematic ? pp::MotionType::kinematicBody : pp::MotionType::staticBody;
            desc.shapes = shapesOf({c}, object);
            desc.pose = poseOf(object);
            desc.trigger = c->isTrigger();
            desc.layer = object.layer();
            desc.reportsCollisions = own->reportsCollisions = listens(*own);
            desc.userValue = own->key;
            own->body = world.createBody(desc);
            own->enabled = true;
            own->lastStamp = object.transform().changeStamp();
            own->lastScale = object.transform().lossyScale();
            own->lastLayer = object.layer();
        } else {
            world.setTrigger(own->body, c->isTrigger());
            world.setMotion(own->body, kinematic ? pp::MotionType::kinematicBody : pp::MotionType::staticBody);
            refreshShapes(*own);
            setRecordEnabled(*own, true);
        }
        c->handle_ = own->key;
    }
    if (!rb) return;
    BodyRecord* record = recordOf(*rb);
    if (!rbLive || solid.empty()) {
        if (record) setRecordEnabled(*record, false);
        return;
    }
    if (!record) {
        record = &makeRecord(object, rb, nullptr);
        pp::BodyDesc desc;
        desc.motion = rb->isKinematic() ? pp::MotionType::kinematicBody : pp::MotionType::dynamicBody;
        desc.mass = rb->mass();
        desc.shapes = shapesOf(solid, object);
        desc.pose = poseOf(object);
        desc.layer = object.layer();
        desc.detectCollisions = rb->detectCollisions();
        desc.useGravity = rb->useGravity();
        desc.linearDamping = rb->linearDamping_;
        desc.angularDamping = rb->angularDamping_;
        desc.continuous.enabled = rb->continuous_;
        desc.reportsCollisions = record->reportsCollisions = listens(*record);
        desc.userValue = record->key;
        record->body = world.createBody(desc);
        setMembers(*record, solid);
        record->enabled = true;
        record->lastStamp = object.transform().changeStamp();
        record->lastScale = object.transform().lossyScale();
        record->lastLayer = object.layer();
    } else {
        setMembers(*record, solid);
        refreshShapes(*record);
        setRecordEnabled(*record, true);
    }
    rb->handle_ = record->key;
    for (Collider* c : solid) c->handle_ = record->key;
}

void PhysicsSystem::Impl::forgetDestroyedObjects() {
    std::erase_if(dirtySet, [](const SceneObject* o) { return o->destroyed(); });
    tidyRecords(true);
    std::size_t leaving = 0;
    for (const auto& record : records) {
        if (record->object->destroyed()) ++leaving;
    }
    if (leaving == 0) return;
    if (leaving == records.size()) {
        // The usual end of a scene: nothing stays, so the lists go whole.
        for (const auto& record : records) world.destroyBody(record->body);
        records.clear();
        recordKeys.clear();
        bodyRecords.clear();
        byCollider.clear();
        memberOf.clear();
    } else {
        for (const auto& record : records) {
            if (record->object->destroyed()) destroyRecord(*record);
        }
        tidyRecords(true);
    }
}

void PhysicsSystem::Impl::forget(const Collider& collider) {
    // A new object may soon live at a dying one's address: it must not look marked already.
    if (collider.sceneObject().destroyed()) std::erase(dirtySet, &collider.sceneObject());
    if (auto it = byCollider.find(&collider); it != byCollider.end()) destroyRecord(*it->second);
    std::vector<BodyRecord*> holders;
    auto [it, end] = memberOf.equal_range(&collider);
    for (; it != end; ++it) holders.push_back(it->second);
    memberOf.erase(&collider);
    for (BodyRecord* record : holders) {
        auto& m = record->members;
        std::erase(m, &collider);
        if (m.empty()) {
            setRecordEnabled(*record, false);
        } else {
            refreshShapes(*record);
        }
    }
}

void PhysicsSystem::Impl::forget(const Rigidbody& rigidbody) {
    if (rigidbody.sceneObject().destroyed()) std::erase(dirtySet, &rigidbody.sceneObject());
    if (BodyRecord* record = recordOf(rigidbody)) {
        SceneObject* object = record->object;
        destroyRecord(*record);
        if (!object->destroyed() && !object->destroyRequested()) markDirty(*object);
    }
}

// --- Stepping ------------------------------------------------------------------------------

void PhysicsSystem::Impl::syncToWorld() {
    tidyRecords(false);
    for (const auto& ptr : records) {
        BodyRecord& record = *ptr;
        if (!record.enabled || record.gone) continue;
        const Transform& t = record.object->transform();
        if (record.object->layer() != record.lastLayer) {
            record.lastLayer = record.object->layer();
            world.setLayer(record.body, record.lastLayer);
        }
        // A listener added since: its collisions are told from this step on.
        if (!record.reportsCollisions && listens(record)) {
            record.reportsCollisions = true;
            world.setReportsCollisions(record.body, true);
        }
        const std::uint64_t stamp = t.changeStamp();
        if (stamp == record.lastStamp) continue;
        const glm::vec3 scale = t.lossyScale();
        if (glm::any(glm::greaterThan(glm::abs(scale - record.lastScale), glm::vec3(1e-5f)))) refreshShapes(record);
        // A kinematic body that meets others is moved there over the step, pushing what it
        // meets; the world simply places any other body.
        world.moveKinematic(record.body, poseOf(*record.object));
        record.lastStamp = stamp;  // reading the transform leaves it unchanged
    }
}

void PhysicsSystem::Impl::syncFromWorld() {
    for (BodyRecord* record : bodyRecords) {
        if (!record->enabled || record->gone) continue;
        const std::optional<pp::Pose> pose = world.awakeDynamicPose(record->body);
        if (!pose) continue;
        Transform& t = record->object->transform();
        t.setPositionAndRotation(pose->position, pose->rotation);
        record->lastStamp = t.changeStamp();
    }
}

void PhysicsSystem::Impl::learnListeners(BodyRecord& record) {
    const auto& components = record.object->components();
    for (; record.componentsSeen < components.size(); ++record.componentsSeen) {
        Component* component = components[record.componentsSeen].get();
        if (auto* listener = dynamic_cast<PhysicsListener*>(component)) {
            record.listeners.push_back({component, listener});
        }
    }
}

bool PhysicsSystem::Impl::listens(BodyRecord& record) {
    learnListeners(record);
    return !record.listeners.empty();
}

void PhysicsSystem::Impl::tellListeners(BodyRecord& record, bool trigger, bool enter, Collider& other,
                                        const Collision& collision) {
    // By index, learning again each time: a listener may add components to the object while
    // it is told, and those that listen are told too.
    for (std::size_t i = 0;; ++i) {
        learnListeners(record);
        if (i >= record.listeners.size()) break;
        const auto [component, listener] = record.listeners[i];
        if (!component->isActiveAndEnabled()) continue;
        ProfileScope scope(profile, FrameSection::logic);
        if (trigger) {
            if (enter) {
                listener->onTriggerEnter(other);
            } else {
                listener->onTriggerExit(other);
            }
        } else if (enter) {
            listener->onCollisionEnter(collision);
        } else {
            listener->onCollisionExit(collision);
        }
    }
}

Rigidbody* PhysicsSystem::Impl::attachedRigidbody(const BodyRecord& record, const Collider& collider) {
    // A body's record stands for the first Rigidbody of the object its colliders are on,
    // which is the one they are attached to; components are never taken off an object.
    return record.rigidbody ? record.rigidbody : collider.attachedRigidbody();
}

void PhysicsSystem::Impl::deliverEvents() {
    // A copy, as handlers may change the world; kept so that delivering allocates nothing.
    deliveredEvents = world.events();
    // Listeners may make and destroy bodies, or cast rays, which tidy the records: these stay
    // where they are until all have been told.
    ++delivering;
    for (const pp::PhysicsEvent& e : deliveredEvents) {
        BodyRecord* a = find(e.userA);
        BodyRecord* b = find(e.userB);
        if (!a || !b) continue;  // one side is gone for good
        Collider* colliderA = colliderOf(*a);
        Collider* colliderB = colliderOf(*b);
        if (!colliderA || !colliderB) continue;
        const bool trigger = e.isTrigger();
        const bool enter = e.isEnter();
        // Trigger notices name only the other collider.
        Collision toA{colliderB, trigger ? nullptr : attachedRigidbody(*b, *colliderB), e.point, e.normal};
        Collision toB{colliderA, trigger ? nullptr : attachedRigidbody(*a, *colliderA), e.point, -e.normal};
        tellListeners(*a, trigger, enter, *colliderB, toA);
        // A listener may have destroyed or disabled things; the records still stand until the
        // end of the frame, so the other side hears of it too.
        if (find(e.userB))
            tellListeners(*b, trigger, enter, *colliderA, toB);
    }
    --delivering;
}

}  // namespace pm::framework
