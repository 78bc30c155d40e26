#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Engine.h"
#include "framework/physics/Collider.h"
#include "framework/physics/PhysicsListener.h"
#include "framework/physics/PhysicsSystem.h"
#include "framework/physics/Rigidbody.h"

using namespace pm::framework;

namespace {

class TriggerLog : public Component, public PhysicsListener {
public:
    std::vector<std::string> lines;
    void onTriggerEnter(Collider& other) override { lines.push_back("enter " + other.sceneObject().name()); }
    void onTriggerExit(Collider& other) override { lines.push_back("exit " + other.sceneObject().name()); }
};

class CollisionLog : public Component, public PhysicsListener {
public:
    std::vector<Collision> enters;
    int exits = 0;
    void onCollisionEnter(const Collision& collision) override { enters.push_back(collision); }
    void onCollisionExit(const Collision&) override { ++exits; }
};

// Puts a log beside itself when it first hears of something.
class Recruiter : public Component, public PhysicsListener {
public:
    TriggerLog* recruit = nullptr;
    void onTriggerEnter(Collider&) override {
        if (!recruit) recruit = &sceneObject().addComponent<TriggerLog>();
    }
};

// Turns its object's collider into part of a new body when first hit, and casts a ray.
class BodyMaker : public Component, public PhysicsListener {
public:
    void onCollisionEnter(const Collision&) override {
        if (sceneObject().getComponent<Rigidbody>()) return;
        sceneObject().addComponent<Rigidbody>().setKinematic(true);
        (void)engine().service<PhysicsSystem>()->raycast({{0, 10, 0}, {0, -1, 0}});
    }
};

struct World : ::testing::Test {
    Engine engine;
    PhysicsSystem physics{engine};

    World() {
        engine.provide<PhysicsSystem>(&physics);
        engine.addSystem(physics);
    }

    TriggerLog& zone(const glm::vec3& at, const glm::vec3& size) {
        auto& o = engine.createObject("zone");
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o.addComponent<TriggerLog>();
    }
    Rigidbody& ball(const glm::vec3& at, float radius = 0.25f) {
        auto& o = engine.createObject("ball");
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().setRadius(radius);
        return o.addComponent<Rigidbody>();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(Time::kFixedDeltaTime);
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(World, FallingBodyEntersAndLeavesATriggerOnce) {
    auto& log = zone({0, 0, 0}, {4, 1, 4});
    auto& rb = ball({0, 3, 0});
    steps(150);
    EXPECT_EQ(log.lines, (Lines{"enter ball", "exit ball"}));
    EXPECT_LT(rb.transform().position().y, -2.0f);  // gravity moved the scene object
}

TEST_F(World, TeleportedBodyEntersAndLeaves) {
    auto& log = zone({0, 0, 0}, {2, 2, 2});
    auto& rb = ball({10, 0, 0});
    rb.setUseGravity(false);
    steps(2);
    rb.transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"enter ball"}));
    rb.transform().setPosition({10, 0, 0});
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"enter ball", "exit ball"}));
}

TEST_F(World, SwitchingKinematicInsideAZoneKeepsThePairAndThePosition) {
    auto& log = zone({0, 0, 0}, {2, 2, 2});
    auto& rb = ball({0, 0, 0});
    rb.setUseGravity(false);
    steps(2);
    const glm::vec3 before = rb.transform().position();
    rb.setKinematic(true);
    steps(5);
    EXPECT_EQ(rb.transform().position(), before);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(log.lines, (Lines{"enter ball"}));
    rb.setKinematic(false);
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"enter ball"}));
}

TEST_F(World, DeactivatingABodyInAZoneEndsThePair) {
    auto& log = zone({0, 0, 0}, {2, 2, 2});
    auto& rb = ball({0, 0, 0});
    rb.setUseGravity(false);
    steps(2);
    rb.sceneObject().setActive(false);
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"enter ball", "exit ball"}));
    rb.sceneObject().setActive(true);
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"enter ball", "exit ball", "enter ball"}));
}

TEST_F(World, ImpulseChangesVelocityByImpulseOverMass) {
    auto& rb = ball({0, 0, 0});
    rb.setUseGravity(false);
    rb.setMass(2.0f);
    rb.addForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
}

TEST_F(World, AnEndedScenesBodiesLeaveTheWorldWithItAndKeptOnesStay) {
    physics.setGravity({0, 0, 0});
    int builds = 0;
    TriggerLog* newZone = nullptr;
    engine.registerScene("Game", [&](Engine& e) {
        if (builds == 0) {
            auto& pillar = e.createObject("pillar");
            pillar.transform().setPosition({-5, 0, 0});
            pillar.addComponent<BoxCollider>();
            e.dontDestroyOnLoad(pillar);
        }
        // The first scene's ball sits where the second's zone is; the second's sits apart.
        // Rays pass the zone by, so they find only balls and the pillar.
        newZone = &zone({0, 0, 0}, {2, 2, 2});
        newZone->sceneObject().setLayer(static_cast<int>(kIgnoreRaycastLayer));
        ball({builds == 0 ? 0.0f : 5.0f, 0, 0}).setUseGravity(false);
        ++builds;
    });
    engine.loadScene("Game");
    steps(3);
    ASSERT_EQ(newZone->lines, (Lines{"enter ball"}));

    engine.loadScene("Game");
    auto down = [&](float x) { return physics.raycast({{x, 10, 0}, {0, -1, 0}}); };
    EXPECT_FALSE(down(0.0f));
    ASSERT_TRUE(down(-5.0f));
    EXPECT_EQ(down(-5.0f)->collider->sceneObject().name(), "pillar");
    // Long enough for the first scene's components to be freed.
    steps(120);
    EXPECT_EQ(newZone->lines, Lines{});
    auto* newBall = engine.find<Rigidbody>();
    ASSERT_NE(newBall, nullptr);
    newBall->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(newZone->lines, (Lines{"enter ball"}));
    const auto hit = down(0.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, newBall->getComponent<Collider>());
}

TEST_F(World, RayCastSkipsTheIgnoreRaycastLayerByDefault) {
    auto& near = engine.createObject("near");
    near.transform().setPosition({0, 0, 5});
    near.addComponent<BoxCollider>();
    near.setLayer(static_cast<int>(kIgnoreRaycastLayer));
    auto& far = engine.createObject("far");
    far.transform().setPosition({0, 0, 10});
    far.addComponent<BoxCollider>();
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject().name(), "far");
    auto all = physics.raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, ~0u);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->collider->sceneObject().name(), "near");
}

TEST_F(World, ScaledCapsuleBoundsFollowTheTransform) {
    auto& o = engine.createObject("part");
    o.transform().setPosition({1, 2, 3});
    o.transform().setLocalScale({2, 2, 2});
    auto& c = o.addComponent<CapsuleCollider>();
    c.setRadius(0.25f);
    c.setHeight(1.0f);
    c.setDirection(0);
    const Bounds b = c.bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
}

// Moving an object carries its descendants' colliders along, however deep, also after the
// descendants' places were read and while they are not.
TEST_F(World, ACollidersGrandparentsMovesCarryItAlongEveryTime) {
    auto& top = engine.createObject("top");
    auto& middle = engine.createObject("middle");
    middle.setParent(&top, false);
    auto& probe = engine.createObject("probe");
    probe.setParent(&middle, false);
    probe.transform().setLocalPosition({0, 0, 1});
    auto& box = probe.addComponent<BoxCollider>();
    box.setSize({0.2f, 0.2f, 0.2f});
    const glm::vec3 moves[] = {{5, 0, 0}, {5, 3, 0}, {-2, 3, 0}, {-2, 3, 4}};
    for (int i = 0; i < 4; ++i) {
        top.transform().setPosition(moves[i]);
        if (i % 2 == 0) (void)probe.transform().position();  // read: its world place is clean
        steps(1);
        const auto hit = physics.raycast({moves[i] + glm::vec3(0, 5, 1), {0, -1, 0}}, 10.0f);
        ASSERT_TRUE(hit) << "move " << i;
        EXPECT_EQ(hit->collider, &box) << "move " << i;
        EXPECT_NEAR(probe.transform().position().x, moves[i].x, 1e-5f) << "move " << i;
    }
}

// Each round adds a row of balls and destroys some of them, so that later bodies are made
// after the gaps earlier ones left, and the gaps are closed at one time or another. Every
// survivor must keep its own body: its velocity, its place written back to its own transform,
// and the rays that meet it.
TEST_F(World, BodiesDestroyedAmongOthersLeaveEachSurvivorItsOwnBody) {
    physics.setGravity({0, 0, 0});
    const std::vector<std::vector<int>> destroyedPerRound = {
        {}, {3}, {0, 2, 4, 6, 8, 10}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11}};
    constexpr int kRow = 12;
    struct Ball {
        Rigidbody* rb;
        float startZ;
        float speed;
    };
    std::vector<Ball> alive;
    for (std::size_t round = 0; round < destroyedPerRound.size(); ++round) {
        std::vector<Ball> row;
        for (int i = 0; i < kRow; ++i) {
            const float z = 10.0f * static_cast<float>(round);
            Rigidbody& rb = ball({3.0f * static_cast<float>(i), 0, z});
            const float speed = 0.5f + 0.25f * static_cast<float>(i);
            rb.setVelocity({0, 0, speed});
            row.push_back({&rb, z, speed});
        }
        std::vector<glm::vec3> emptied;
        for (int i : destroyedPerRound[round]) {
            emptied.push_back(row[static_cast<std::size_t>(i)].rb->transform().position());
            engine.destroy(row[static_cast<std::size_t>(i)].rb->sceneObject());
            row[static_cast<std::size_t>(i)].rb = nullptr;
        }
        for (const Ball& b : row) {
            if (b.rb) alive.push_back(b);
        }
        steps(5);
        for (const glm::vec3& at : emptied) {
            EXPECT_FALSE(physics.raycast({at + glm::vec3(0, 5, 0), {0, -1, 0}}, 10.0f)) << "round " << round;
        }
        // Every survivor has run for as long as the others of its row.
        float rowTime = -1.0f;
        for (const Ball& b : alive) {
            const glm::vec3 at = b.rb->transform().position();
            SCOPED_TRACE("round " + std::to_string(round) + " ball at x " + std::to_string(at.x));
            EXPECT_NEAR(b.rb->velocity().z, b.speed, 1e-4f);
            const auto hit = physics.raycast({at + glm::vec3(0, 5, 0), {0, -1, 0}}, 10.0f);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, b.rb->getComponent<Collider>());
            if (b.startZ != 10.0f * static_cast<float>(round)) continue;
            const float time = (at.z - b.startZ) / b.speed;
            EXPECT_GT(time, 0.0f);
            if (rowTime < 0.0f) rowTime = time;
            EXPECT_NEAR(time, rowTime, 1e-3f);
        }
    }
}

// A zone destroyed around a body is not heard of again, however many zones stay beside it,
// while the others' notices still come.
TEST_F(World, AZoneDestroyedAroundABodyIsNotHeardOfAgainWhileTheOthersAre) {
    physics.setGravity({0, 0, 0});
    Rigidbody& rb = ball({0, 0, 0});
    auto& log = rb.sceneObject().addComponent<TriggerLog>();
    std::vector<SceneObject*> zones;
    for (int i = 0; i < 20; ++i) {
        auto& o = engine.createObject("zone " + std::to_string(i));
        o.transform().setPosition({0.01f * static_cast<float>(i), 0, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({2, 2, 2});
        box.setTrigger(true);
        zones.push_back(&o);
    }
    steps(2);
    ASSERT_EQ(log.lines.size(), 20u);
    log.lines.clear();
    engine.destroy(*zones[5]);
    steps(2);
    EXPECT_EQ(log.lines, Lines{});
    zones[6]->transform().setPosition({0, 10, 0});
    steps(2);
    EXPECT_EQ(log.lines, (Lines{"exit zone 6"}));
}

// A collision names the other side's Rigidbody: the body the collider is part of, the body of
// a parent the collider rides on, a disabled body on its object, or none.
TEST_F(World, ACollisionNamesTheBodyTheOtherColliderIsAttachedTo) {
    enum class Floor { bare, kinematicBody, childOfABody, disabledBody };
    for (Floor kind : {Floor::bare, Floor::kinematicBody, Floor::childOfABody, Floor::disabledBody}) {
        Engine e;
        PhysicsSystem p{e};
        e.provide<PhysicsSystem>(&p);
        e.addSystem(p);
        SCOPED_TRACE("floor kind " + std::to_string(static_cast<int>(kind)));

        auto& holder = e.createObject("holder");
        holder.transform().setPosition({0, -0.5f, 0});
        SceneObject* floor = &holder;
        Rigidbody* floorBody = nullptr;
        if (kind == Floor::childOfABody) {
            floorBody = &holder.addComponent<Rigidbody>();
            floorBody->setKinematic(true);
            floor = &e.createObject("floor", &holder);
        } else if (kind != Floor::bare) {
            floorBody = &holder.addComponent<Rigidbody>();
            floorBody->setKinematic(true);
        }
        floor->addComponent<BoxCollider>().setSize({10, 1, 10});
        if (kind == Floor::disabledBody) floorBody->setEnabled(false);
        auto& floorLog = floor->addComponent<CollisionLog>();

        auto& ballObject = e.createObject("ball");
        ballObject.transform().setPosition({0, 1, 0});
        auto& ballCollider = ballObject.addComponent<SphereCollider>();
        ballCollider.setRadius(0.25f);
        auto& ballBody = ballObject.addComponent<Rigidbody>();
        auto& ballLog = ballObject.addComponent<CollisionLog>();
        for (int i = 0; i < 60 && ballLog.enters.empty(); ++i) e.frame(Time::kFixedDeltaTime);

        ASSERT_EQ(ballLog.enters.size(), 1u);
        EXPECT_EQ(ballLog.enters[0].collider, floor->getComponent<Collider>());
        EXPECT_EQ(ballLog.enters[0].rigidbody, floorBody);
        ASSERT_EQ(floorLog.enters.size(), 1u);
        EXPECT_EQ(floorLog.enters[0].collider, &ballCollider);
        EXPECT_EQ(floorLog.enters[0].rigidbody, &ballBody);
    }
}

// Listeners are told in the order they sit on the object, however they came there: a listener
// put on while the object is being told hears that notice too, and one put on between notices,
// after the object was first told, hears the next; a disabled one hears nothing.
TEST_F(World, ListenersPutOnAnObjectAtAnyTimeAreToldInTheirOrder) {
    physics.setGravity({0, 0, 0});
    auto& zoneObject = engine.createObject("zone");
    auto& box = zoneObject.addComponent<BoxCollider>();
    box.setSize({4, 4, 4});
    box.setTrigger(true);
    auto& recruiter = zoneObject.addComponent<Recruiter>();
    Rigidbody& first = ball({10, 0, 0});
    first.sceneObject().setName("first");
    Rigidbody& second = ball({-10, 0, 0});
    second.sceneObject().setName("second");
    steps(2);

    first.transform().setPosition({0.5f, 0, 0});
    steps(2);
    ASSERT_NE(recruiter.recruit, nullptr);
    EXPECT_EQ(recruiter.recruit->lines, (Lines{"enter first"}));

    auto& late = zoneObject.addComponent<TriggerLog>();
    second.transform().setPosition({-0.5f, 0, 0});
    steps(2);
    EXPECT_EQ(recruiter.recruit->lines, (Lines{"enter first", "enter second"}));
    EXPECT_EQ(late.lines, (Lines{"enter second"}));

    recruiter.recruit->setEnabled(false);
    first.transform().setPosition({10, 0, 0});
    steps(2);
    EXPECT_EQ(recruiter.recruit->lines, (Lines{"enter first", "enter second"}));
    EXPECT_EQ(late.lines, (Lines{"enter second", "exit first"}));
}

// Nothing listens to a ball or its floor while it lands; a collision listener put on the ball
// as it lies there hears that touch end, and the next one begin, but no begin it missed.
TEST_F(World, ACollisionListenerPutOnWhileTouchingHearsTheTouchEndButNotBegin) {
    auto& floor = engine.createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({10, 1, 10});
    Rigidbody& rb = ball({0, 1, 0});
    steps(60);

    auto& log = rb.sceneObject().addComponent<CollisionLog>();
    steps(5);
    EXPECT_TRUE(log.enters.empty());

    rb.transform().setPosition({0, 2, 0});
    steps(1);
    EXPECT_EQ(log.exits, 1);
    steps(60);
    ASSERT_EQ(log.enters.size(), 1u);
    EXPECT_EQ(log.enters[0].collider, floor.getComponent<Collider>());
    EXPECT_EQ(log.exits, 1);
}

// A listener that makes its object's body anew while told, and so ends the body the notice
// came from, leaves the rest of the object's listeners and the other side to be told.
TEST_F(World, AListenerThatRemakesItsObjectsBodyLeavesTheOthersToBeTold) {
    auto& block = engine.createObject("block");
    block.addComponent<BoxCollider>().setSize({4, 1, 4});
    block.addComponent<BodyMaker>();
    auto& blockLog = block.addComponent<CollisionLog>();
    Rigidbody& rb = ball({0, 1, 0});
    auto& ballLog = rb.sceneObject().addComponent<CollisionLog>();
    for (int i = 0; i < 60 && ballLog.enters.empty(); ++i) steps(1);
    ASSERT_EQ(ballLog.enters.size(), 1u);
    EXPECT_EQ(ballLog.enters[0].collider, block.getComponent<Collider>());
    ASSERT_EQ(blockLog.enters.size(), 1u);
    EXPECT_EQ(blockLog.enters[0].collider, rb.getComponent<Collider>());
    EXPECT_NE(block.getComponent<Rigidbody>(), nullptr);
}
