#pragma once
// The bridge's bookkeeping: which platform body stands for which collider or body component,
// and how scene changes reach the world. Private to the physics bridge.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

#include "framework/core/SceneObject.h"
#include "framework/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace pm::framework {

class Collider;
struct Collision;
class Component;
class Engine;
class PhysicsListener;
class Rigidbody;
class SceneObject;

// One platform body: either a Rigidbody with the solid colliders of its object, or a
// collider standing alone (a trigger, or a collider with no body on its object).
struct BodyRecord {
    std::uint64_t key = 0;
    pm::platform::BodyId body;
    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;
    std::vector<Collider*> members;  // colliders whose shapes make the body
    SceneObject* object = nullptr;
    std::uint64_t lastStamp = 0;  // transform stamp the body was last in step with
    glm::vec3 lastScale{1.0f};
    int lastLayer = 0;
    bool enabled = false;
    bool gone = false;  // destroyed: found no more, and dropped from the lists at the next tidy
    // The object's physics listeners in their order, among its first `componentsSeen`
    // components: an object only ever gains components, so those seen are learnt once.
    std::vector<std::pair<Component*, PhysicsListener*>> listeners;
    std::size_t componentsSeen = 0;
    // Once it has a listener: the platform then tracks the body's solid contacts.
    bool reportsCollisions = false;
};

struct PhysicsSystem::Impl {
    explicit Impl(Engine& e);

    Engine& engine;
    std::weak_ptr<const void> engineAlive;
    pm::platform::FrameProfile* profile;  // the engine's
    pm::platform::PhysicsWorld world;
    std::uint64_t nextKey = 1;
    // In the order made, which is the order of their keys, so every pass over the bodies goes
    // the same way in every run. A destroyed record stays, gone, until the lists are tidied
    // between passes, so that a pass never has the list shift under it.
    std::vector<std::unique_ptr<BodyRecord>> records;
    std::vector<std::uint64_t> recordKeys;  // the keys of `records`, in step, to find one by
    std::vector<BodyRecord*> bodyRecords;   // the records of Rigidbodies, in the same order
    std::size_t goneRecords = 0;
    int delivering = 0;  // notices are being delivered: the records must stay where they are
    std::unordered_map<const Collider*, BodyRecord*> byCollider;  // standalone colliders
    // The bodies each collider is among the members of, so a collider that goes finds them
    // without a look at every body.
    std::unordered_multimap<const Collider*, BodyRecord*> memberOf;
    // Objects whose bodies must be brought in line before the world is next used, in the order
    // they changed (so bodies are always made in the same order and runs repeat exactly);
    // weak, since an object may be destroyed in between.
    std::vector<std::weak_ptr<SceneObject>> dirty;
    std::vector<std::weak_ptr<SceneObject>> spareDirty;
    std::vector<const SceneObject*> dirtySet;  // the same objects, to test for; few at a time
    std::vector<pm::platform::PhysicsEvent> deliveredEvents;

    void markDirty(SceneObject& object) {
        if (std::find(dirtySet.begin(), dirtySet.end(), &object) != dirtySet.end()) return;
        dirtySet.push_back(&object);
        dirty.push_back(object.weak());
    }
    void reconcileDirty();
    void reconcile(SceneObject& object);
    // Every body of an object that was destroyed, while the objects are still whole: the
    // components of an ended scene are freed later and must find nothing left to undo.
    void forgetDestroyedObjects();
    void forget(const Collider& collider);
    void forget(const Rigidbody& rigidbody);
    BodyRecord* recordOf(const Rigidbody& rigidbody) const;
    void setMembers(BodyRecord& record, const std::vector<Collider*>& colliders);
    void unlinkMembers(BodyRecord& record);
    // The record of a key, unless it is gone.
    BodyRecord* find(std::uint64_t key) const;
    // The collider that stands for the record's body in hits and notices.
    static Collider* colliderOf(const BodyRecord& record);

    void syncToWorld();
    void syncFromWorld();
    void deliverEvents();
    void learnListeners(BodyRecord& record);
    // Whether the object has listeners, those added since the last look included.
    bool listens(BodyRecord& record);
    void tellListeners(BodyRecord& record, bool trigger, bool enter, Collider& other,
                       const Collision& collision);
    static Rigidbody* attachedRigidbody(const BodyRecord& record, const Collider& collider);

private:
    BodyRecord& makeRecord(SceneObject& object, Rigidbody* rigidbody, Collider* collider);
    void destroyRecord(BodyRecord& record);
    // Drops the gone records from the lists, once enough have gathered or `always`.
    void tidyRecords(bool always);
    std::vector<pm::platform::ShapeDesc> shapesOf(const std::vector<Collider*>& colliders, const SceneObject& object) const;
    void refreshShapes(BodyRecord& record);
    void setRecordEnabled(BodyRecord& record, bool enabled);
    pm::platform::Pose poseOf(const SceneObject& object) const;
    bool followsABody(const SceneObject& object) const;
};

}  // namespace pm::framework
