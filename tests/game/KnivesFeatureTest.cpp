/*
 * Spawns knives through the scene fixture and checks which template is cloned, where the clone
 * stands and which events announce it. An arrival raised on the level reaches the knives hub,
 * which clones a knife, raises the event for its type and then KnifeSpawned, and keeps the newest
 * clone in currentKnife. A log attached to the level and the hub records event names and knives
 * side by side, so order and identity can be compared as whole lists. Control types are picked for
 * what the mover then does to the pose.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/KnivesScene.h"

using namespace pm::testing;
using Lines = std::vector<std::string>;

namespace {

class KnivesFeatureTest : public KnivesSceneFixture {
  protected:
    // The initialiser runs while the fixture is being constructed, before SetUp, so the base
    // constructor must already have set level and knives.
    std::unique_ptr<KnifeEventLog> log = std::make_unique<KnifeEventLog>(*level, *knives);

    static void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
};

// Notes the circle knife's angle while CargoMovedIn is still being raised.
struct AngleProbe {
    // Must be set before the event is raised, since the handler dereferences it unchecked.
    kn::KnivesFeature* knives = nullptr;
    std::vector<float> angles;
    void CargoMovedIn() {
        angles.push_back(knives->currentKnife->sceneObject().transform().eulerAngles().z);
    }
};

}  // namespace

TEST_F(KnivesFeatureTest, CircleLevelClonesTheCircleTemplateWhereItStands) {
    // Swipe controls start no routine, so the clone keeps the template's pose.
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::swipe);

    EXPECT_EQ(knife.sceneObject().name(), "CircleKnife");
    expectNear(positionOf(knife), kCirclePosition);
    expectNear(knife.sceneObject().transform().eulerAngles(), kCircleEuler);
    EXPECT_EQ(knife.sceneObject().parent(), nullptr);
    EXPECT_EQ(log->lines, (Lines{"CircleKnifeSpawned", "KnifeSpawned"}));
    // Both events must carry the very same clone, hence the one address twice.
    EXPECT_EQ(log->knives, (std::vector<kn::KnifeRefs*>{&knife, &knife}));
}

TEST_F(KnivesFeatureTest, StraightKnivesShareOneTemplatePlacedBySettings) {
    const kn::KnivesSettings& s = *settings;
    struct Case {
        KnifeType type;
        std::string event;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const std::vector<Case> cases{
        {KnifeType::horizontal, "HorizontalKnifeSpawned", s.horizontalKnifePosition,
         s.horizontalKnifeRotation},
        {KnifeType::vertical, "VerticalKnifeSpawned", s.verticalKnifePosition,
         s.verticalKnifeRotation},
        {KnifeType::diagonale, "DiagonalKnifeSpawned", s.diagonalKnifePosition,
         s.diagonalKnifeRotation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // One log serves all three cases. The expectations are exact lists, so without clearing,
        // the second case would find four lines instead of two.
        log->lines.clear();
        log->knives.clear();
        // Slide controls end the move routine at once: the knife stays where it was placed.
        kn::KnifeRefs& knife = spawn(c.type, Controls::slide);

        EXPECT_EQ(knife.sceneObject().name(), "SimpleKnife");
        expectNear(positionOf(knife), c.position);
        expectNear(knife.sceneObject().transform().eulerAngles(), c.euler);
        EXPECT_EQ(knife.sceneObject().parent(), nullptr);
        EXPECT_EQ(log->lines, (Lines{c.event, "KnifeSpawned"}));
        EXPECT_EQ(log->knives, (std::vector<kn::KnifeRefs*>{&knife, &knife}));
        EXPECT_EQ(knives->currentKnife.get(), &knife);
    }
}

TEST_F(KnivesFeatureTest, KnifeSpawnedStillComesWhenTheTypeEventHasNoHandler) {
    // The log has to be destroyed and the mover disabled before the spawn, so that nobody is left
    // on the type event; the assertion below confirms that precondition.
    log.reset();
    mover->setEnabled(false);
    ASSERT_TRUE(knives->VerticalKnifeSpawned.absent());

    kn::KnifeRefs& knife = spawn(KnifeType::vertical, Controls::slide);

    EXPECT_EQ(collision->knife.get(), &knife);
    EXPECT_FALSE(mover->knife);
}

TEST_F(KnivesFeatureTest, MoversFirstStepRunsInsideTheArrivalRaise) {
    AngleProbe probe;
    probe.knives = knives;
    level->CargoMovedIn.add<&AngleProbe::CargoMovedIn>(&probe);

    // Slide controls: the knife turns from the template's 30 degrees towards 90 at
    // 1000 x 0.2 degrees per scaled second, 10 degrees a frame.
    kn::KnifeRefs& knife = spawn(KnifeType::circle, Controls::slide);

    ASSERT_EQ(probe.angles.size(), 1u);
    // 30 + 10 = 40: had the first step waited for the end of the frame, the probe would have read
    // 30.
    EXPECT_NEAR(probe.angles[0], 40.0f, 1e-3f);
    // The second step came at the end of the same frame.
    EXPECT_NEAR(angleOf(knife), 50.0f, 1e-3f);
}

TEST_F(KnivesFeatureTest, EachArrivalClonesOneMoreKnife) {
    kn::KnifeRefs& first = spawn(KnifeType::horizontal, Controls::slide);
    kn::KnifeRefs& second = spawn(KnifeType::horizontal, Controls::slide);

    EXPECT_NE(&first, &second);
    EXPECT_FALSE(first.sceneObject().destroyRequested());
    EXPECT_EQ(knives->currentKnife.get(), &second);
}

TEST_F(KnivesFeatureTest, DisabledHubSpawnsNothing) {
    knives->setEnabled(false);
    // The event is raised by hand because spawn returns a reference to a knife, and here there is
    // none to refer to.
    level->currentKnifeType = KnifeType::circle;
    level->CargoMovedIn.raise();
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(knives->currentKnife);
}
