#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/PastaRefs.h"
#include "level/Tags.h"
#include "support/KnivesScene.h"

using namespace pm::testing;
using GAME::Level::PastaRefs;
using GAME::Level::Tags;
using Lines = std::vector<std::string>;

namespace {

// The horizontal knife under slide controls stands still at (0, 10, 0): its blade spans x -4
// to 4, y 9.5 to 10.5 and z -0.5 to 0.5.
class KnivesCollisionLogicTest : public KnivesSceneFixture {
  protected:
    std::unique_ptr<KnifeEventLog> log = std::make_unique<KnifeEventLog>(*level, *knives);

    struct Sheet {
        PastaRefs* refs;
        fw::BoxCollider* collider;  // on a child, as the sheet templates have it
    };

    // A moving sheet: its record on the root, a unit box collider on a child.
    Sheet addSheet(glm::vec3 at, const char* tag = Tags::Pasta) {
        fw::Engine::ConstructionScope scope(engine);
        fw::SceneObject& root = engine.createObject("Sheet");
        root.transform().setPosition(at);
        auto& refs = root.addComponent<PastaRefs>();
        refs.moveAble = true;
        refs.sliceAble = true;
        fw::SceneObject& child = engine.createObject("Slicer", &root);
        child.setTag(tag);
        auto& box = child.addComponent<fw::BoxCollider>();
        return {&refs, &box};
    }

    // Frames in which every sheet that may move comes 0.25 units nearer, along -z.
    void conveyor(const std::vector<Sheet>& sheets, int count) {
        for (int i = 0; i < count; ++i) {
            for (const Sheet& s : sheets) {
                if (!s.refs->moveAble) continue;
                fw::Transform& t = s.refs->sceneObject().transform();
                t.setPosition(t.position() + glm::vec3(0.0f, 0.0f, -0.25f));
            }
            frame();
        }
    }

    // The knife the tests cut with; the log then starts empty.
    kn::KnifeRefs& spawnKnife() {
        kn::KnifeRefs& knife = spawn(KnifeType::horizontal, Controls::slide);
        log->lines.clear();
        return knife;
    }

    static float zOf(const Sheet& s) { return s.refs->sceneObject().transform().position().z; }
};

}  // namespace

TEST_F(KnivesCollisionLogicTest, SheetEnteringTheBladeStopsThenRaisesBothEvents) {
    struct Case {
        Controls controls;
        bool sliceAble;
        float factorAfter;
    };
    const std::vector<Case> cases{
        {Controls::hold, true, 0.8f},  {Controls::swipe, true, 0.8f},
        {Controls::slide, true, 0.2f}, {Controls::slide, false, 0.2f},
        {Controls::hold, false, 0.8f},
    };
    kn::KnifeRefs& knife = spawn(KnifeType::horizontal, Controls::slide);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "controls " << static_cast<int>(c.controls)
                                          << " sliceAble " << c.sliceAble);
        log = std::make_unique<KnifeEventLog>(*level, *knives);
        level->currentControls = c.controls;
        Sheet sheet = addSheet({20.0f, 0.0f, 0.0f});
        sheet.refs->sliceAble = c.sliceAble;

        knife.trigger->onTriggerEnter(*sheet.collider);

        // A sheet that cannot be cut now is stopped all the same, and both events still come.
        EXPECT_FALSE(sheet.refs->moveAble);
        EXPECT_EQ(log->lines, (Lines{"PastaSliced", "StartedSlice"}));
        EXPECT_EQ(log->sheets, (std::vector<PastaRefs*>{sheet.refs}));
        EXPECT_EQ(log->moveAbleAtSliced, (std::vector<bool>{false}));
        // The knife logic's handlers run before the log's: the cut ends the slow-down, its
        // start sets it again.
        ASSERT_EQ(log->factorAtEvent.size(), 2u);
        EXPECT_FLOAT_EQ(log->factorAtEvent[0], 1.0f);
        EXPECT_FLOAT_EQ(log->factorAtEvent[1], c.factorAfter);
        EXPECT_FLOAT_EQ(knives->slicingSpeedMultiplier, c.factorAfter);
    }
}

TEST_F(KnivesCollisionLogicTest, SheetLeavingTheBladeMayMoveAgain) {
    kn::KnifeRefs& knife = spawnKnife();
    Sheet sheet = addSheet({20.0f, 0.0f, 0.0f});
    knife.trigger->onTriggerEnter(*sheet.collider);
    log->lines.clear();

    knife.trigger->onTriggerExit(*sheet.collider);
    EXPECT_TRUE(sheet.refs->moveAble);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(KnivesCollisionLogicTest, OnlyCollidersTaggedPastaCount) {
    kn::KnifeRefs& knife = spawnKnife();
    for (const char* tag : {Tags::PastaPart, Tags::InCargo, Tags::Cargo, "Untagged"}) {
        SCOPED_TRACE(tag);
        // Even on a sheet's own child, the tag alone decides.
        Sheet other = addSheet({20.0f, 0.0f, 0.0f}, tag);
        knife.trigger->onTriggerEnter(*other.collider);
        EXPECT_TRUE(other.refs->moveAble);
        other.refs->moveAble = false;
        knife.trigger->onTriggerExit(*other.collider);
        EXPECT_FALSE(other.refs->moveAble);
        EXPECT_TRUE(log->lines.empty());
    }
}

TEST_F(KnivesCollisionLogicTest, SheetMeetingTheBladeStopsUntilTheKnifeMovesAway) {
    kn::KnifeRefs& knife = spawnKnife();
    Sheet sheet = addSheet({0.0f, 10.0f, 5.0f});

    conveyor({sheet}, 30);
    EXPECT_FALSE(sheet.refs->moveAble);
    EXPECT_EQ(log->lines, (Lines{"PastaSliced", "StartedSlice"}));
    // Stopped where it met the blade's face, not pushed through it.
    const float stoppedAt = zOf(sheet);
    EXPECT_LE(stoppedAt, 1.0f);
    EXPECT_GT(stoppedAt, 0.5f);

    knife.sceneObject().transform().setPosition({0.0f, 30.0f, 0.0f});
    conveyor({sheet}, 4);
    EXPECT_TRUE(sheet.refs->moveAble);
    EXPECT_LT(zOf(sheet), stoppedAt);
    EXPECT_EQ(log->lines.size(), 2u);
}

TEST_F(KnivesCollisionLogicTest, TwoSheetsInOneStepAreTwoContacts) {
    spawnKnife();
    Sheet left = addSheet({-2.0f, 10.0f, 3.0f});
    Sheet right = addSheet({2.0f, 10.0f, 3.0f});

    conveyor({left, right}, 20);

    EXPECT_EQ(log->lines, (Lines{"PastaSliced", "StartedSlice", "PastaSliced", "StartedSlice"}));
    ASSERT_EQ(log->sheets.size(), 2u);
    EXPECT_NE(log->sheets[0], log->sheets[1]);
    EXPECT_FALSE(left.refs->moveAble);
    EXPECT_FALSE(right.refs->moveAble);
    EXPECT_FLOAT_EQ(zOf(left), zOf(right));
}

TEST_F(KnivesCollisionLogicTest, PartFallingThroughTheBladeRaisesNothing) {
    spawnKnife();
    fw::SceneObject& part = engine.createObject("Part");
    part.setTag(Tags::PastaPart);
    part.transform().setPosition({0.0f, 14.0f, 0.0f});
    part.addComponent<fw::SphereCollider>().setRadius(0.25f);
    part.addComponent<fw::Rigidbody>();

    frames(40);
    EXPECT_LT(part.transform().position().y, 9.0f);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(KnivesCollisionLogicTest, DisabledLogicLetsGoOfEveryBlade) {
    kn::KnifeRefs& first = spawnKnife();
    kn::KnifeRefs& second = spawnKnife();
    collision->setEnabled(false);
    Sheet sheet = addSheet({20.0f, 0.0f, 0.0f});

    first.trigger->onTriggerEnter(*sheet.collider);
    second.trigger->onTriggerEnter(*sheet.collider);
    EXPECT_TRUE(sheet.refs->moveAble);
    EXPECT_TRUE(log->lines.empty());

    // Nor does it take a knife spawned while it is off.
    kn::KnifeRefs& third = spawnKnife();
    EXPECT_EQ(collision->knife.get(), &second);
    third.trigger->onTriggerEnter(*sheet.collider);
    EXPECT_TRUE(sheet.refs->moveAble);
}

TEST_F(KnivesCollisionLogicTest, DisablingAfterTheKnifeIsGoneIsSafe) {
    kn::KnifeRefs& knife = spawnKnife();
    engine.destroy(knife.sceneObject());
    frame();
    collision->setEnabled(false);
    EXPECT_FALSE(collision->knife);
}
