/*
 * Checks a component that hands trigger and collision notices on to handlers added by member
 * function and instance. Most tests call the catcher's notice methods directly and compare what
 * the listener recorded, which covers order, double registration, removal and removal from within
 * a handler. The last test lets the physics system produce the notices, with a sphere falling
 * through a trigger zone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/CollisionCatcher.h"
#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"

using GAME::Common::CollisionCatcher;
using pm::framework::BoxCollider;
using pm::framework::Collider;
using pm::framework::Collision;

namespace {

// Keeps addresses, not copies, so the tests can tell whether the same object was handed on. A
// stored collision address may only be compared, since the record can be gone by then.
struct Listener {
    std::vector<const Collider*> entered;
    std::vector<const Collider*> exited;
    std::vector<const Collision*> collisionsBegun;
    std::vector<const Collision*> collisionsEnded;
    void Enter(Collider* other) { entered.push_back(other); }
    void Exit(Collider* other) { exited.push_back(other); }
    void CollisionBegins(const Collision& c) { collisionsBegun.push_back(&c); }
    void CollisionEnds(const Collision& c) { collisionsEnded.push_back(&c); }
};

class CollisionCatcherTest : public ::testing::Test {
  protected:
    // Stays first, because the initialisers below create their objects in it.
    pm::framework::Engine engine;
    CollisionCatcher& catcher = engine.createObject("ground").addComponent<CollisionCatcher>();
    Collider& part = engine.createObject("part").addComponent<BoxCollider>();
    Collider& other = engine.createObject("other").addComponent<BoxCollider>();
    Listener listener;
};

}  // namespace

TEST_F(CollisionCatcherTest, PassesTheOtherColliderOnUnchanged) {
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.AddOnTriggerExit<&Listener::Exit>(&listener);
    catcher.onTriggerEnter(part);
    catcher.onTriggerEnter(other);
    catcher.onTriggerExit(part);
    EXPECT_EQ(listener.entered, (std::vector<const Collider*>{&part, &other}));
    EXPECT_EQ(listener.exited, (std::vector<const Collider*>{&part}));
}

TEST_F(CollisionCatcherTest, PassesTheCollisionRecordOnUnchanged) {
    catcher.AddOnCollisionEnter<&Listener::CollisionBegins>(&listener);
    catcher.AddOnCollisionExit<&Listener::CollisionEnds>(&listener);
    // The two records live to the end of the test, so their addresses stay distinct and a catcher
    // passing on a copy would fail the comparison.
    const Collision begin{&part, nullptr, {1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}};
    const Collision end{&part, nullptr, {}, {}};
    catcher.onCollisionEnter(begin);
    catcher.onCollisionExit(end);
    EXPECT_EQ(listener.collisionsBegun, (std::vector<const Collision*>{&begin}));
    EXPECT_EQ(listener.collisionsEnded, (std::vector<const Collision*>{&end}));
}

TEST_F(CollisionCatcherTest, HandlerAddedTwiceReceivesEachEnteringColliderTwice) {
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.onTriggerEnter(part);
    EXPECT_EQ(listener.entered, (std::vector<const Collider*>{&part, &part}));
    // One removal takes away one of the two registrations, so the next notice is heard once more
    // and not twice.
    catcher.RemoveOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.onTriggerEnter(other);
    EXPECT_EQ(listener.entered, (std::vector<const Collider*>{&part, &part, &other}));
}

TEST_F(CollisionCatcherTest, EachEventHasItsOwnHandlers) {
    catcher.AddOnTriggerExit<&Listener::Exit>(&listener);
    catcher.onTriggerEnter(part);
    catcher.onCollisionEnter(Collision{&part, nullptr, {}, {}});
    catcher.onCollisionExit(Collision{&part, nullptr, {}, {}});
    EXPECT_TRUE(listener.entered.empty());
    EXPECT_TRUE(listener.collisionsBegun.empty());
    EXPECT_TRUE(listener.collisionsEnded.empty());
    catcher.RemoveOnTriggerExit<&Listener::Exit>(&listener);
    // The exit list is read only after this call, so it covers two things: the three other notices
    // never reached the exit handler, and neither did this one after the removal.
    catcher.onTriggerExit(part);
    EXPECT_TRUE(listener.exited.empty());
}

TEST_F(CollisionCatcherTest, HandlerRemovingItselfStillHearsThatNotice) {
    struct OneShot {
        CollisionCatcher* catcher;
        int heard = 0;
        void Enter(Collider*) {
            ++heard;
            catcher->RemoveOnTriggerEnter<&OneShot::Enter>(this);
        }
    } oneShot{&catcher};
    // Added ahead of the plain listener, so its removal in the middle of the notice would show if
    // it made the catcher skip the handler behind it; the listener must still count both notices.
    catcher.AddOnTriggerEnter<&OneShot::Enter>(&oneShot);
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.onTriggerEnter(part);
    catcher.onTriggerEnter(part);
    EXPECT_EQ(oneShot.heard, 1);
    EXPECT_EQ(listener.entered.size(), 2u);
}

TEST(CollisionCatcherInTheWorld, TriggerZoneReportsABodyFallingThroughIt) {
    pm::framework::Engine engine;
    pm::framework::PhysicsSystem physics{engine};
    engine.provide<pm::framework::PhysicsSystem>(&physics);
    engine.addSystem(physics);

    auto& ground = engine.createObject("ground");
    auto& zone = ground.addComponent<BoxCollider>();
    zone.setSize({4.0f, 1.0f, 4.0f});
    // As a trigger the zone reports the sphere without stopping it, so the sphere can fall out
    // below and cause an exit.
    zone.setTrigger(true);
    auto& catcher = ground.addComponent<CollisionCatcher>();
    Listener listener;
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    // Added twice to show that double registration also holds for notices from the physics: one
    // crossing gives two entries but one exit.
    catcher.AddOnTriggerEnter<&Listener::Enter>(&listener);
    catcher.AddOnTriggerExit<&Listener::Exit>(&listener);

    auto& part = engine.createObject("part");
    // The sphere's lowest point starts at 2.75, well above the zone's top at 0.5, so it enters by
    // falling and does not begin inside.
    part.transform().setPosition({0.0f, 3.0f, 0.0f});
    auto& shape = part.addComponent<pm::framework::SphereCollider>();
    shape.setRadius(0.25f);
    part.addComponent<pm::framework::Rigidbody>();

    // Each frame is one fixed step long. The exact lists below also show that the time spent
    // inside the zone brings no further entries.
    for (int i = 0; i < 150; ++i) engine.frame(pm::framework::Time::kFixedDeltaTime);

    EXPECT_EQ(listener.entered, (std::vector<const Collider*>{&shape, &shape}));
    EXPECT_EQ(listener.exited, (std::vector<const Collider*>{&shape}));
}
