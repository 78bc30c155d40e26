#include <vector>

#include <gtest/gtest.h>

#include "level/LevelFeature.h"
#include "platform/core/Random.h"
#include "support/LevelScene.h"

namespace {

namespace fw = pm::framework;
using pm::testing::EventLog;
using pm::testing::LevelSceneFixture;

class LevelFeatureGroundTest : public LevelSceneFixture {
  protected:
    // Takes the next part from the pool and puts it, active, at `where`; a part that does not
    // fall stays there for the test to hand to the ground itself.
    GAME::Level::PastaPartRefs& partAt(const glm::vec3& where, bool falls = false) {
        auto& pool = scene.level->allPastaParts;
        GAME::Level::PastaPartRefs& part = *pool.front();
        pool.pop_front();
        pool.push_back(&part);
        part.sceneObject().setParent(nullptr);
        part.sceneObject().transform().setPosition(where);
        part.sceneObject().setActive(true);
        part.body->setKinematic(!falls);
        return part;
    }

    int effectsInScene() const {
        int n = 0;
        for (const auto& root : engine.roots())
            if (root->name() == "FallEffect" && !root->destroyed()) ++n;
        return n;
    }
};

// With the generator in a known state, each part on the ground takes exactly one draw in
// [0, 11): a 0 gives the effect and hides the part at once, anything else shrinks it away in
// 0.3 s. Either way the ground sound is asked for once.
TEST_F(LevelFeatureGroundTest, EachPartOnTheGroundTakesOneDrawAndRaisesOneEvent) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);

    constexpr int kSeed = 11;
    constexpr int kParts = 30;
    engine.random().seed(kSeed);
    pm::platform::Random expected(kSeed);
    int effects = 0;
    int shrinks = 0;
    for (int i = 0; i < kParts; ++i) {
        auto& part = partAt({0.0f, 30.0f, 0.0f});
        const int r = expected.rangeInt(0, 11);
        scene.level->PastaOnGround(part.coll.get());
        EXPECT_EQ(onGround.count(), i + 1);
        fw::SceneObject& object = part.sceneObject();
        if (r == 0) {
            ++effects;
            EXPECT_FALSE(object.activeSelf()) << "part " << i;
            EXPECT_EQ(effectsInScene(), 1);
            runScaled(4.2f);
            EXPECT_EQ(effectsInScene(), 0) << "the effect goes after 4 s";
        } else {
            ++shrinks;
            EXPECT_TRUE(object.activeSelf()) << "part " << i;
            EXPECT_EQ(effectsInScene(), 0);
            runScaled(0.2f);
            EXPECT_TRUE(object.activeSelf());
            runScaled(0.2f);
            EXPECT_FALSE(object.activeSelf()) << "part " << i;
            EXPECT_EQ(object.transform().localScale(), glm::vec3(0.0f));
        }
    }
    // The seed is chosen so that both branches are seen.
    EXPECT_GT(effects, 0);
    EXPECT_GT(shrinks, 0);
}

TEST_F(LevelFeatureGroundTest, ColliderWithoutThePartTagIsIgnoredWithoutADraw) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);
    for (const char* tag : {"InCargo", "InCargoDeactivated", "Untagged"}) {
        auto& part = partAt({0.0f, 30.0f, 0.0f});
        part.sceneObject().setTag(tag);
        engine.random().seed(3);
        scene.level->PastaOnGround(part.coll.get());
        pm::platform::Random untouched(3);
        EXPECT_EQ(engine.random().rangeInt(0, 1000), untouched.rangeInt(0, 1000)) << tag;
        EXPECT_TRUE(part.sceneObject().activeSelf());
        runScaled(0.5f);
        EXPECT_TRUE(part.sceneObject().activeSelf()) << tag;
    }
    EXPECT_EQ(onGround.count(), 0);
}

TEST_F(LevelFeatureGroundTest, ASecondEntryBeforeThePartIsGoneDrawsAndReportsAgain) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);
    engine.random().seed(11);
    pm::platform::Random expected(11);
    ASSERT_NE(expected.rangeInt(0, 11), 0) << "the first draw must shrink for this test";
    expected.rangeInt(0, 11);
    auto& part = partAt({0.0f, 30.0f, 0.0f});
    scene.level->PastaOnGround(part.coll.get());
    scene.level->PastaOnGround(part.coll.get());
    EXPECT_EQ(onGround.count(), 2);
    EXPECT_EQ(engine.random().rangeInt(0, 1000), expected.rangeInt(0, 1000))
        << "two draws were taken";
}

TEST_F(LevelFeatureGroundTest, APartFallingOntoTheGroundIsReportedOnceAndGoes) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);
    auto& part = partAt({0.0f, kGroundY + 3.0f, 60.0f}, true);
    runScaled(2.0f);
    EXPECT_EQ(onGround.count(), 1);
    EXPECT_FALSE(part.sceneObject().activeSelf());
}

TEST_F(LevelFeatureGroundTest, AfterLevelEndPartsOnTheGroundStayAndAreSilent) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);
    scene.level->LevelEnd.raise(true);
    auto& part = partAt({0.0f, kGroundY + 3.0f, 60.0f}, true);
    runScaled(1.0f);  // long enough to fall into the ground's zone
    EXPECT_EQ(onGround.count(), 0);
    EXPECT_TRUE(part.sceneObject().activeSelf());
    EXPECT_EQ(part.sceneObject().transform().localScale(), glm::vec3(1.0f));
}

TEST_F(LevelFeatureGroundTest, TheDestroyZoneTakesPartsOutSilentlyAndLeavesOtherBodies) {
    loadAndInitialise();
    runUntilTrayIsIn();  // its draw is made; the ground's draws come after
    EventLog onGround;
    listen(scene.level->PastaPartOnGround, onGround);
    // Below the ground, so only the destroy zone is met on the way down.
    auto& part = partAt({0.0f, kDestroyZoneY + 3.0f, 60.0f}, true);

    fw::SceneObject& stone = engine.createObject("Stone");
    stone.transform().setPosition({5.0f, kDestroyZoneY + 3.0f, 60.0f});
    stone.addComponent<fw::Rigidbody>();
    stone.addComponent<fw::SphereCollider>();

    runScaled(1.0f);
    EXPECT_FALSE(part.sceneObject().activeSelf());
    EXPECT_TRUE(stone.activeSelf());
    EXPECT_LT(stone.transform().position().y, kDestroyZoneY);
    EXPECT_EQ(onGround.count(), 0);
}

}  // namespace
