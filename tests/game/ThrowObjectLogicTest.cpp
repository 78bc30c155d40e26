/*
 * Checks the throwing stage: an object is grabbed from the tray, dragged, and either returns to
 * its place or flies into the opening, after which the main game starts. Tests set up the scene,
 * subscribe to the level's events, then alternate pointer actions with stretches of scaled time
 * and compare the event counts and times. Changes to setup must come before the scene is loaded.
 * Objects and trays are destroyed along the way, so tests hold them through fw::Ref, or sample
 * them inside an event handler, when they need to know whether or where they still exist.
 */
#include "mixer/ThrowObjectLogic.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelFeature.h"
#include "level/RestOffset.h"
#include "support/LevelScene.h"

namespace {

namespace fw = pm::framework;
namespace lv = GAME::Level;
using pm::testing::EventLog;
using pm::testing::LevelSceneFixture;

// Holds plain pointers that are not cleared when a thrown object is destroyed, so later checks use
// the number of entries and do not follow the pointers.
struct ThrowLog {
    std::vector<lv::ThrowObjectRefs*> objects;
    void on(lv::ThrowObjectRefs* o) { objects.push_back(o); }
};

// What the hub and the tray look like at the moment the main game is started.
struct StartCheck {
    StartCheck(fw::SceneObject& watchedTray, fw::Engine& e) : tray(&watchedTray), engine(&e) {}
    fw::SceneObject* tray;
    fw::Engine* engine;
    std::vector<double> times;
    bool trayGoing = false;
    glm::vec3 trayAt{0.0f};
    // Samples the tray during the event itself, because by the time the test looks again the tray
    // has been destroyed.
    void on() {
        times.push_back(engine->time().time);
        trayGoing = tray->destroyRequested();
        trayAt = tray->transform().position();
    }
};

class ThrowObjectLogicTest : public LevelSceneFixture {
  protected:
    // The level is ready and the tray with its object has slid in.
    void startLevel() {
        // Loading has to come first, as the lines below subscribe to the loaded level; the
        // handlers are in place before the first frame runs.
        load();
        listen(scene.level->LevelStarted, levelStarted);
        listen(scene.level->AllObjectsThrown, allThrown);
        scene.level->ThrowObject.add<&ThrowLog::on>(&thrown);
        frame();
        runUntilTrayIsIn();
    }
    glm::vec3 restPlace() const { return lv::RestPlace(*scene.level->currentTray, *trayObject()); }

    EventLog levelStarted;
    EventLog allThrown;
    ThrowLog thrown;
};

TEST_F(ThrowObjectLogicTest, TheFirstGrabStartsTheLevelOnceHowEverOftenTheObjectIsPutBack) {
    startLevel();
    lv::ThrowObjectRefs* object = trayObject();
    for (int attempt = 0; attempt < 3; ++attempt) {
        press(trayObjectPosition());
        EXPECT_EQ(scene.throwLogic->currentObject.get(), object) << "attempt " << attempt;
        EXPECT_TRUE(scene.throwLogic->objectInHand);
        // This offset is off the drop circle, so the object is put back and not thrown.
        release(trayObjectPosition() + glm::vec3(-5.0f, 3.0f, 0.0f));
        // Longer than the one-second return, so the object is at rest again when the next attempt
        // presses on it.
        runScaled(1.2f);
    }
    EXPECT_EQ(levelStarted.count(), 1);
    EXPECT_TRUE(scene.throwLogic->started);
    EXPECT_FALSE(scene.tapToThrowHand->shown());
    EXPECT_FALSE(scene.taToThrowTextPanel->shown());
    EXPECT_TRUE(thrown.objects.empty());
}

TEST_F(ThrowObjectLogicTest, ADraggedObjectFollowsThePointerAtDepthSixty) {
    startLevel();
    press(trayObjectPosition());
    const glm::vec2 to = screenOf(trayObjectPosition()) + glm::vec2(60.0f, 90.0f);
    frame([to](pm::platform::PointerInput& p) { p.moveTo(to.x, to.y); });
    const auto* camera = fw::MainCamera::main(engine);
    // The z of a screen point is its depth from the camera, so this is the world point under the
    // pointer, 60 units in. Projecting the object back below checks that depth from the other
    // direction.
    const glm::vec3 expected = camera->screenToWorldPoint({to.x, to.y, 60.0f});
    EXPECT_NEAR(glm::length(trayObjectPosition() - expected), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->worldToScreenPoint(trayObjectPosition()).z, 60.0f, 1e-3f);
}

TEST_F(ThrowObjectLogicTest, AReleaseOffTheCircleSendsTheObjectBackInOneSecond) {
    startLevel();
    const glm::vec3 rest = trayObjectPosition();
    press(rest);
    const glm::vec3 away = rest + glm::vec3(-12.0f, 8.0f, 0.0f);
    moveTo(away);
    release(away);
    EXPECT_FALSE(scene.throwLogic->objectInHand);
    EXPECT_FALSE(scene.throwLogic->currentObject);
    // Halfway through the return the object must still be away from its place, which rules out a
    // jump straight back. The next 0.6 s brings the total to 1.1 s, just past the end.
    runScaled(0.5f);
    EXPECT_GT(glm::length(trayObjectPosition() - rest), 0.1f) << "still on the way back";
    runScaled(0.6f);
    EXPECT_NEAR(glm::length(trayObjectPosition() - rest), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(restPlace() - rest), 0.0f, 1e-3f);
    // And it can be taken again.
    press(rest);
    EXPECT_EQ(scene.throwLogic->currentObject.get(), trayObject());
}

struct GrowthCase {
    std::string name;
    float factor;
};

class ThrowGrowthTest : public ThrowObjectLogicTest,
                        public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(ThrowGrowthTest, TheObjectGrowsOnItsFlightAndIsGoneAtTheEnd) {
    setup.throwObjects = {GetParam().name};
    startLevel();
    lv::ThrowObjectRefs* object = trayObject();
    // Unlike the plain pointer, the Ref turns false once the object is destroyed, which is how the
    // end of the flight is seen below.
    fw::Ref<lv::ThrowObjectRefs> ref(object);
    throwTrayObject();
    ASSERT_EQ(thrown.objects.size(), 1u);
    EXPECT_EQ(thrown.objects[0], object);
    EXPECT_FALSE(scene.throwLogic->currentObject);

    // At 0.7 s the flight is still under way, but the object has already reached its full size.
    runScaled(0.7f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(
        glm::length(object->sceneObject().transform().localScale() - glm::vec3(GetParam().factor)),
        0.0f, 1e-4f);
    EXPECT_EQ(allThrown.count(), 0);

    // 0.7 + 0.4 = 1.1 s, past the end of the one-second flight.
    runScaled(0.4f);
    EXPECT_FALSE(ref) << "the flight's end destroys the object";
    EXPECT_TRUE(scene.level->objectsToThrow.empty());
    EXPECT_EQ(allThrown.count(), 1);
}

// Names containing "Sprout" grow by 1.3 and the others by 1.8. The match is case-sensitive, so
// "sprout" gets 1.8.
INSTANTIATE_TEST_SUITE_P(Names, ThrowGrowthTest,
                         ::testing::Values(GrowthCase{"Sprout", 1.3f},
                                           GrowthCase{"BrusselsSprout", 1.3f},
                                           GrowthCase{"Ham", 1.8f}, GrowthCase{"sprout", 1.8f}));

TEST_F(ThrowObjectLogicTest, TheMainGameStartsTwoSecondsAfterTheLastThrowOnceTheTrayIsGone) {
    startLevel();
    fw::SceneObject& tray = scene.level->currentTray->sceneObject();
    fw::Ref<fw::SceneObject> trayRef(tray);
    StartCheck start(tray, engine);
    scene.level->StartMainGame.add<&StartCheck::on>(&start);
    fw::Ref<lv::CircleSpriteRefs> circle(scene.endCircle);

    throwTrayObject();
    // Long enough for the flight to end, yet well inside the two-second wait, so the main game
    // must not have started by the checks below.
    runScaled(1.2f);
    ASSERT_EQ(allThrown.count(), 1);
    EXPECT_TRUE(scene.level->allThrown);
    EXPECT_FALSE(scene.throwLogic->allowThrow);
    EXPECT_FALSE(circle) << "the drop circle goes with the last throw";
    ASSERT_TRUE(scene.level->cam1);
    EXPECT_TRUE(scene.level->cam1->sceneObject().activeSelf());
    EXPECT_EQ(scene.level->cam1->priority, 10);
    EXPECT_FALSE(scene.level->cam2->sceneObject().activeSelf());
    EXPECT_TRUE(start.times.empty());

    runScaled(2.2f);
    ASSERT_EQ(start.times.size(), 1u);
    EXPECT_GE(start.times[0] - allThrown.times[0], 2.0 - 1e-4);
    // Events are raised on frames, so the start may come up to one frame after the two seconds are
    // over.
    EXPECT_LT(start.times[0] - allThrown.times[0], 2.0 + kScaledFrame + 1e-4);
    EXPECT_TRUE(start.trayGoing)
        << "the tray is on its way out of the scene before the game starts";
    // The tray has finished sliding 150 units along x by the time the main game starts.
    EXPECT_NEAR(glm::length(start.trayAt - (kTrayPosition + glm::vec3(150.0f, 0.0f, 0.0f))), 0.0f,
                1e-3f);
    EXPECT_FALSE(trayRef);
}

TEST_F(ThrowObjectLogicTest, PressesAfterTheThrowReachNothing) {
    setup.decoy = true;
    startLevel();
    throwTrayObject();
    runScaled(1.2f);
    ASSERT_EQ(allThrown.count(), 1);
    runScaled(1.5f);  // the view has changed to the main one

    // The decoy is under the pointer for a ray from the camera...
    const glm::vec2 at = screenOf(kDecoyPosition);
    // Casting the ray here proves that the decoy can be hit, so the empty hand below is due to the
    // throw logic and not to a press that missed.
    const auto hit = physics.raycast(fw::MainCamera::main(engine)->screenPointToRay(at));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->sceneObject(), scene.decoy);
    // ...but nothing takes it any more.
    press(kDecoyPosition);
    moveTo(kDecoyPosition + glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(scene.throwLogic->currentObject);
    EXPECT_FALSE(scene.throwLogic->objectInHand);
    EXPECT_NEAR(glm::length(scene.decoy->transform().position() - kDecoyPosition), 0.0f, 1e-6f);
    release(kDecoyPosition);
    EXPECT_EQ(levelStarted.count(), 1);
    EXPECT_EQ(thrown.objects.size(), 1u);
}

TEST_F(ThrowObjectLogicTest, PressesOnNothingOrOnOtherCollidersGrabNothing) {
    startLevel();
    // The first place is empty space and the second is the drop circle, which has a collider but
    // is not an object to throw.
    for (const glm::vec3& where : {glm::vec3(-12.0f, 25.0f, 60.0f), kEndCirclePosition}) {
        press(where);
        EXPECT_FALSE(scene.throwLogic->currentObject);
        EXPECT_FALSE(scene.throwLogic->objectInHand);
        moveTo(kEndCirclePosition);
        // Confirms that the release happens where a held object would be thrown, so the empty list
        // of throws shows that an empty hand throws nothing.
        ASSERT_TRUE(scene.endCircle->mouseOverCircle);
        release(kEndCirclePosition);
    }
    EXPECT_TRUE(thrown.objects.empty());
    EXPECT_EQ(levelStarted.count(), 0);
    EXPECT_TRUE(scene.tapToThrowHand->shown());
}

// Caught in flight and held, the object is removed by its flight all the same; the hand then
// holds nothing, and nothing reaches for the removed object.
TEST_F(ThrowObjectLogicTest, HoldingTheFlyingObjectUntilItIsGoneIsHarmless) {
    startLevel();
    StartCheck start(scene.level->currentTray->sceneObject(), engine);
    scene.level->StartMainGame.add<&StartCheck::on>(&start);
    fw::Ref<lv::ThrowObjectRefs> object(trayObject());
    throwTrayObject();
    runScaled(0.3f);  // out from behind the drop circle, which would take the press
    ASSERT_TRUE(object);
    press(object->sceneObject().transform().position());
    ASSERT_EQ(scene.throwLogic->currentObject.get(), object.get());
    EXPECT_EQ(levelStarted.count(), 1);

    // Ten units to the side of the drop circle. The pointer stays here while the flight runs out.
    const glm::vec2 held = screenOf(kEndCirclePosition + glm::vec3(-10.0f, 0.0f, 0.0f));
    for (int i = 0; i < 40; ++i)
        frame([held](pm::platform::PointerInput& p) { p.moveTo(held.x, held.y); });
    EXPECT_FALSE(object);
    EXPECT_FALSE(scene.throwLogic->currentObject);
    EXPECT_EQ(allThrown.count(), 1);

    // Releases over the circle with the object already gone; the count of throws below must stay
    // at 1.
    release(kEndCirclePosition);
    runScaled(2.5f);
    EXPECT_EQ(start.times.size(), 1u);
    EXPECT_EQ(thrown.objects.size(), 1u);
}

TEST_F(ThrowObjectLogicTest, TheObjectCanBeThrownBeforeTheTraySlideEndsAndTrayMovedStillComes) {
    // Does not use startLevel(), which would wait until the tray has finished sliding in.
    load();
    EventLog moved;
    listen(scene.level->TrayMoved, moved);
    listen(scene.level->AllObjectsThrown, allThrown);
    frame();
    // The tray appears some frames after loading; the limit of 200 keeps a tray that never comes
    // from hanging the test.
    for (int i = 0; i < 200 && !scene.level->currentTray; ++i) frame();
    const double slideStart = engine.time().time;
    runScaled(0.2f);
    throwTrayObject();
    // About 1.4 s into the two-second slide: the flight is over, but TrayMoved is still to come.
    runScaled(1.2f);
    EXPECT_EQ(allThrown.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    runScaled(1.0f);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_GE(moved.times[0] - slideStart, 2.0 - 1e-4);
    EXPECT_LT(moved.times[0] - slideStart, 2.0 + kScaledFrame + 1e-4);
}

}  // namespace

namespace {

// Where the thrown object is when its throw is raised and when its flight ends.
struct FlightLog {
    fw::Ref<lv::ThrowObjectRefs> object;
    glm::vec3 start{0.0f};
    std::optional<glm::vec3> end;
    void thrown(lv::ThrowObjectRefs* o) {
        object.reset(o);
        start = o->transform().position();
    }
    void landed() {
        // The object still exists when the last throw is reported. Had it been destroyed already,
        // end would stay empty and the test would fail on that.
        if (auto* o = object.get()) end = o->transform().position();
    }
};

// Fast at first and slowing towards the end: half the time covers 0.5 * 1.5 = 0.75 of the way.
float outQuad(float t) {
    return t * (2.0f - t);
}

// The distance along the polyline a -> b -> c of the point on it nearest to p, and how far p
// is from the polyline.
std::pair<float, float> alongPath(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    auto onSegment = [&](glm::vec3 from, glm::vec3 to) {
        const glm::vec3 d = to - from;
        // Clamping keeps the nearest point on the segment instead of on the endless line through
        // it. The two ends must differ, or the division is by zero.
        const float k = std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f);
        return std::pair{k * glm::length(d), glm::length(from + d * k - p)};
    };
    const auto [first, offFirst] = onSegment(a, b);
    const auto [second, offSecond] = onSegment(b, c);
    // With a = (0,0,0), b = (10,0,0), c = (10,-30,0) and p = (10,-6,0), the first segment gives
    // {10, 6} and the second {6, 0}, so the result is {10 + 6, 0} = {16, 0}. At the corner itself
    // both choices give the length of the first segment.
    if (offFirst <= offSecond) return {first, offFirst};
    return {glm::length(b - a) + second, offSecond};
}

}  // namespace

TEST_F(ThrowObjectLogicTest, TheFlightRunsStraightToTheOpeningThenThirtyDownInOneSecond) {
    startLevel();
    FlightLog flight;
    // Both handlers are added before the throw, because the start position is read while the throw
    // is being raised.
    scene.level->ThrowObject.add<&FlightLog::thrown>(&flight);
    scene.level->AllObjectsThrown.add<&FlightLog::landed>(&flight);
    throwTrayObject();
    ASSERT_TRUE(flight.object);

    const glm::vec3 a = flight.start;
    const glm::vec3 b = scene.level->currentWall->throwPosition->transform().position();
    const glm::vec3 c = b + glm::vec3(0.0f, -30.0f, 0.0f);
    ASSERT_GT(glm::length(b - a), 10.0f) << "the flight starts well away from the opening";
    const float length = glm::length(b - a) + 30.0f;

    // Every frame of the flight lies on the two straight segments, as far along them as the
    // default ease (out-quad) puts it after that much of the one second. The flight took its
    // first step in the frame of the release.
    int endFrame = 0;
    for (int k = 1; k < 100; ++k) {
        frame();
        // Checked before the position is read, since the object does not outlast its landing.
        if (flight.end) {
            endFrame = k;
            break;
        }
        ASSERT_TRUE(flight.object);
        const auto [along, off] = alongPath(flight.object->transform().position(), a, b, c);
        SCOPED_TRACE(testing::Message() << "frame " << k << " of the flight");
        EXPECT_LT(off, 1e-3f);
        // One step was already taken on release, so after k more frames k + 1 steps of the second
        // have passed. The share of the whole path covered must equal the eased time.
        EXPECT_NEAR(along / length, outQuad(static_cast<float>(k + 1) * kScaledFrame), 1e-4f);
    }
    // One less than the number of frames in a second, again because the release frame made the
    // first step.
    EXPECT_EQ(endFrame, static_cast<int>(std::lround(1.0f / kScaledFrame)) - 1);
    ASSERT_TRUE(flight.end) << "the flight's end raises AllObjectsThrown";
    EXPECT_NEAR(glm::length(*flight.end - c), 0.0f, 1e-3f);
}
