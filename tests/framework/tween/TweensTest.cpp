/*
 * Steps a Tweens service through the engine at a fixed frame length and checks where its targets
 * stand, how often completions run and what the handles report. Most expectations rest on exact
 * frame counts: a tween is checked one frame before its end and again on it. A test starts tweens
 * on fresh objects, advances with frames(), and may kill a tween or destroy its target on the way.
 * Ends are often compared exactly, since the last step must land on the target value itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/audio/AudioSource.h"
#include "framework/core/Engine.h"
#include "framework/tween/Tweens.h"
#include "framework/ui/Image.h"

using namespace pm::framework;

namespace {

// At time scale 1 a tween of 1 second ends on frame 60 and one of 0.5 on frame 30; the frame
// counts below follow from this.
constexpr float kFrame = 1.0f / 60.0f;

struct TweensTest : ::testing::Test {
    TweensTest() {
        // Providing makes tweens(engine) find the service, while adding it as a system is what
        // gets it stepped by engine.frame; one does not stand in for the other.
        engine.provide<Tweens>(&tw);
        engine.addSystem(tw);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    // Makes a new object on every call, so loops that reuse a name still work on a transform of
    // their own.
    Transform& object(const std::string& name, const glm::vec3& at = glm::vec3(0.0f)) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o.transform();
    }

    // Must stay ahead of tw, which is constructed from it; members are built in the order they are
    // declared.
    Engine engine;
    Tweens tw{engine};
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweensTest, ServiceLookupFindsTheProvidedTweens) {
    EXPECT_EQ(&tweens(engine), &tw);
}

TEST(TweensServiceDeathTest, MissingServiceStopsWithAClearMessage) {
    // Nothing is provided to this engine, so the lookup has to end the process; the statement runs
    // in a child process and its error output is matched against the text.
    Engine bare;
    EXPECT_DEATH(tweens(bare), "provided none");
}

TEST_F(TweensTest, DurationsRunOnScaledTime) {
    struct Case {
        float timeScale;
        // The duration over the scaled frame length: at time scale 2 a frame counts for 1/30
        // second, so 1 second takes 30 frames.
        int framesToEnd;  // at 60 real frames a second
    };
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.timeScale);
        engine.time().timeScale = c.timeScale;
        Transform& t = object("mover");
        int completions = 0;
        TweenHandle h = tw.move(t, {10, 0, 0}, 1.0f);
        h.onComplete([&] { ++completions; });
        // Stops one frame short, so an end that comes too early is caught as well as one that
        // comes too late.
        frames(c.framesToEnd - 1);
        EXPECT_TRUE(h.isPlaying());
        EXPECT_EQ(completions, 0);
        EXPECT_LT(t.position().x, 10.0f);
        frames(1);
        EXPECT_FALSE(h.isPlaying());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t.position(), glm::vec3(10, 0, 0));
        // Further frames must not run the completion a second time.
        frames(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, TweensEndingInOneFrameCompleteInStartOrder) {
    engine.time().timeScale = 2.0f;  // 1/30 scaled second a frame
    std::vector<std::string> order;
    Transform& a = object("a");
    Transform& b = object("b");
    // The second is shorter but still ends on the same frame (the 15th), so start order rules.
    tw.move(a, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("first"); });
    tw.move(b, {1, 0, 0}, 0.49f).onComplete([&] { order.push_back("second"); });
    tw.value(0, 1, 0.48f, [](float) {}).onComplete([&] { order.push_back("third"); });
    // Fourteen frames make about 0.467 scaled seconds, short of even the 0.48 tween; the fifteenth
    // brings 0.5 and passes all three durations at once.
    frames(14);
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweensTest, KillStopsWhereTheTweenIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        int expectedCompletions;
        bool endsAtTarget;
    };
    for (const Case c : {Case{false, 0, false}, Case{true, 1, true}}) {
        SCOPED_TRACE(c.complete);
        Transform& t = object("mover");
        int completions = 0;
        TweenHandle h = tw.move(t, {10, 0, 0}, 1.0f);
        h.onComplete([&] { ++completions; });
        frames(20);
        const glm::vec3 midway = t.position();
        ASSERT_GT(midway.x, 0.0f);
        ASSERT_LT(midway.x, 10.0f);
        h.kill(c.complete);
        EXPECT_FALSE(h.isPlaying());
        // Tested before another frame runs, so a completing kill has to call back from inside kill
        // itself.
        EXPECT_EQ(completions, c.expectedCompletions);
        // More than the 40 frames that were left, so a tween that was still alive would reach its
        // end here.
        frames(60);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_EQ(t.position(), c.endsAtTarget ? glm::vec3(10, 0, 0) : midway);
        EXPECT_EQ(tw.playingCount(), 0);
    }
}

TEST_F(TweensTest, ATweenOfADestroyedObjectEndsSilently) {
    Transform& t = object("doomed");
    // Kept alive past destruction so the test can read the transform afterwards.
    auto keep = t.sceneObject().weak().lock();
    int completions = 0;
    TweenHandle h = tw.move(t, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    TweenHandle scaling = tw.scale(t, {3, 3, 3}, 1.0f).onComplete([&] { ++completions; });
    frames(10);
    engine.destroy(t.sceneObject());
    frames(1);  // destruction lands at the end of this frame, after this frame's step
    const glm::vec3 atDestruction = t.position();
    const glm::vec3 scaleAtDestruction = t.localScale();
    // Well past the 60 frames both tweens were given, so a late step or completion would have
    // shown.
    frames(80);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.isPlaying());
    EXPECT_FALSE(scaling.isPlaying());
    EXPECT_EQ(t.position(), atDestruction);
    EXPECT_EQ(t.localScale(), scaleAtDestruction);
    EXPECT_EQ(tw.playingCount(), 0);
}

TEST_F(TweensTest, KillingADestroyedTargetsTweenWithCompletionStillRunsNoCallback) {
    Transform& t = object("doomed");
    int completions = 0;
    TweenHandle h = tw.move(t, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    frames(1);
    engine.destroy(t.sceneObject());
    frames(1);
    // On a living target this would jump to the end and call back. Nothing keeps the object alive
    // here, unlike in the test above, so t must not be read after the destroying frame.
    h.kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.isPlaying());
}

TEST_F(TweensTest, KillByTargetKillsOnlyThatTargetsTweens) {
    Transform& a = object("a");
    Transform& b = object("b");
    Image& image = a.sceneObject().addComponent<Image>();
    TweenHandle aMove = tw.move(a, {5, 0, 0}, 1.0f);
    TweenHandle aScale = tw.scale(a, {2, 2, 2}, 1.0f);
    TweenHandle aFade = tw.fade(image, 0.0f, 1.0f);
    TweenHandle bMove = tw.move(b, {5, 0, 0}, 1.0f);
    frames(5);

    // The result is the number of tweens stopped: the move and the scale, both started on this
    // transform.
    EXPECT_EQ(tw.kill(a), 2);
    EXPECT_FALSE(aMove.isPlaying());
    EXPECT_FALSE(aScale.isPlaying());
    EXPECT_TRUE(aFade.isPlaying());  // the image is a target of its own
    EXPECT_TRUE(bMove.isPlaying());
    // Tweens already killed are not counted again.
    EXPECT_EQ(tw.kill(a), 0);

    EXPECT_EQ(tw.kill(image), 1);
    EXPECT_TRUE(bMove.isPlaying());
    frames(60);
    EXPECT_EQ(b.position(), glm::vec3(5, 0, 0));
}

TEST_F(TweensTest, KillAllStopsEverythingWithoutCompletions) {
    int completions = 0;
    tw.move(object("a"), {1, 1, 1}, 1.0f).onComplete([&] { ++completions; });
    tw.value(0, 1, 1.0f, [](float) {}).onComplete([&] { ++completions; });
    // Has to reach the value tween too, which has no object as its target.
    tw.killAll();
    frames(70);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tw.playingCount(), 0);
}

TEST_F(TweensTest, AnAxisMoveKeepsTheOtherWorldCoordinatesAsTheyAreEachFrame) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        Transform& t = object("mover", {1, 2, 3});
        TweenHandle h = axis == 0   ? tw.moveX(t, 9, 1.0f)
                        : axis == 1 ? tw.moveY(t, 9, 1.0f)
                                    : tw.moveZ(t, 9, 1.0f);
        frames(20);
        // Something else moves the object on the other axes while the tween runs.
        glm::vec3 p = t.position();
        for (int other = 0; other < 3; ++other) {
            if (other != axis) p[other] += 10.0f;
        }
        t.setPosition(p);
        // Together with the first 20 this is 61 frames, one more than the tween needs.
        frames(41);
        EXPECT_FALSE(h.isPlaying());
        // The start (1, 2, 3) plus the push of 10, with the tweened axis then replaced by 9: for x
        // that gives (9, 12, 13). A tween that wrote back the whole position it started from would
        // end at (9, 2, 3).
        glm::vec3 expected = glm::vec3(11, 12, 13);
        expected[axis] = 9.0f;
        expectNear(t.position(), expected);
    }
}

TEST_F(TweensTest, MovesAreInWorldSpace) {
    Transform& parent = object("parent", {100, 0, 0});
    SceneObject& child = engine.createObject("child", &parent.sceneObject());
    child.transform().setLocalPosition({0, 0, 0});
    // The parent moves too (started first, so it takes its last step first); the child still
    // ends where it was sent.
    tw.moveX(parent, 50, 0.5f);
    tw.move(child.transform(), {1, 2, 3}, 0.5f);
    frames(30);
    // The parent ends at x 50, so the child's local x must come out as -49. A target fixed in
    // local terms at the start, when the parent stood at 100, would have left the child at -49 in
    // the world.
    expectNear(child.transform().position(), {1, 2, 3}, 1e-4f);
}

TEST_F(TweensTest, APathPassesThroughItsPointsOnStraightSegments) {
    Transform& t = object("flyer");
    TweenHandle h = tw.movePath(t, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.0f);
    // Steps can straddle a corner without a sample falling on it, so the nearest sample is kept.
    // The large start value gives way to the first real distance.
    float closestToFirstCorner = 1e9f;
    float closestToSecondCorner = 1e9f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const glm::vec3 p = t.position();
        // The path is the start at the origin and then three unit segments: along x, up y, and
        // back along x at y 1. A curve that rounded the corners would leave all three.
        const bool onFirst = std::abs(p.y) < 1e-5f && p.x >= -1e-5f && p.x <= 1 + 1e-5f;
        const bool onSecond = std::abs(p.x - 1) < 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f;
        const bool onThird = std::abs(p.y - 1) < 1e-5f && p.x >= -1e-5f && p.x <= 1 + 1e-5f;
        EXPECT_TRUE(onFirst || onSecond || onThird) << p.x << ", " << p.y << " at frame " << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        closestToFirstCorner = std::min(closestToFirstCorner, glm::length(p - glm::vec3(1, 0, 0)));
        closestToSecondCorner =
            std::min(closestToSecondCorner, glm::length(p - glm::vec3(1, 1, 0)));
    }
    // The fastest step (out-quad starts at twice the mean speed over 3 units) is 0.1 a frame.
    EXPECT_LT(closestToFirstCorner, 0.1f);
    EXPECT_LT(closestToSecondCorner, 0.1f);
    EXPECT_FALSE(h.isPlaying());
    EXPECT_EQ(t.position(), glm::vec3(0, 1, 0));
}

TEST_F(TweensTest, ScaleIsLocalScale) {
    Transform& parent = object("parent");
    parent.setLocalScale({2, 2, 2});
    SceneObject& child = engine.createObject("child", &parent.sceneObject());
    tw.scale(child.transform(), {3, 3, 3}, 0.5f);
    frames(30);
    // Taken as a world scale, 3 under a parent of scale 2 would have needed a local scale of 1.5.
    EXPECT_EQ(child.transform().localScale(), glm::vec3(3, 3, 3));
    EXPECT_EQ(parent.localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweensTest, PunchRotationAndShakeScaleSwingAroundTheStartAndEndOnIt) {
    Transform& t = object("truck");
    t.setLocalEulerAngles({0, 90, 0});
    t.setLocalScale({2, 2, 2});
    // Read back rather than written as {0, 90, 0}, so the later comparisons use the angles as the
    // transform reports them.
    const glm::vec3 startAngles = t.localEulerAngles();
    TweenHandle punch = tw.punchRotation(t, {10, 0, 0}, 1.0f, 5, 1.0f);
    TweenHandle shake = tw.shakeScale(t, 1.0f, 0.5f);
    bool angleMoved = false;
    bool scaleMoved = false;
    // Stays one frame short of the end, so the swing is looked for while both tweens are still
    // running.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        // Gathered over all the frames, because a swing passes through its start and one frame
        // alone may show no offset.
        angleMoved |= glm::length(t.localEulerAngles() - startAngles) > 0.5f;
        scaleMoved |= glm::length(t.localScale() - glm::vec3(2)) > 0.01f;
        // The shake may move each axis by at most 0.5, so the offset is at most 0.5 times the root
        // of 3, about 0.866, plus a little for rounding.
        EXPECT_LT(glm::length(t.localScale() - glm::vec3(2)), 0.5f * std::sqrt(3.0f) + 1e-4f);
    }
    EXPECT_TRUE(angleMoved);
    EXPECT_TRUE(scaleMoved);
    frames(1);
    EXPECT_FALSE(punch.isPlaying());
    EXPECT_FALSE(shake.isPlaying());
    expectNear(t.localEulerAngles(), startAngles, 1e-3f);
    EXPECT_EQ(t.localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweensTest, FadeChangesOnlyTheImageAlpha) {
    Image& image = object("panel").sceneObject().addComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    int completions = 0;
    tw.fade(image, 0.0f, 1.0f).onComplete([&] { ++completions; });
    frames(30);
    EXPECT_GT(image.color.a, 0.0f);
    EXPECT_LT(image.color.a, 1.0f);
    frames(30);
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, FadeOfADestroyedImageEndsSilently) {
    Image& image = object("panel").sceneObject().addComponent<Image>();
    int completions = 0;
    tw.fade(image, 0.0f, 0.5f).onComplete([&] { ++completions; });
    frames(2);
    // Two of the fade's 30 frames have run, so the image goes while the tween is still under way.
    engine.destroy(image.sceneObject());
    frames(60);  // under the address sanitizer, a write into the freed image would be caught
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tw.playingCount(), 0);
}

TEST_F(TweensTest, FadeOfAnAudioSourceDrivesItsVolume) {
    AudioSource& source = object("music").sceneObject().addComponent<AudioSource>();
    tw.fade(source, 0.25f, 1.0f);
    frames(30);
    EXPECT_GT(source.volume(), 0.25f);
    EXPECT_LT(source.volume(), 1.0f);
    frames(30);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    // The ended fade is no longer held, so there is nothing left to stop on this source.
    EXPECT_EQ(tw.kill(source), 0);
}

TEST_F(TweensTest, ValueTweensEaseOutFromTheStartToTheEnd) {
    std::vector<float> seen;
    tw.value(2.0f, 4.0f, 1.0f, [&](float v) { seen.push_back(v); });
    frames(60);
    // One call per frame, with none for the start value. Checked with ASSERT because the lines
    // below index into the list. At index 29 half the time has passed, and out-quad gives 1 - 0.5
    // * 0.5 = 0.75 of the way, so about 3.5.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.back(), 4.0f);
    // Out-quad: more than half the way after half the time.
    EXPECT_GT(seen[29], 3.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

TEST_F(TweensTest, HandlesOfEndedOrEmptyTweensAreHarmless) {
    TweenHandle empty;
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_FALSE(static_cast<bool>(empty));
    empty.kill(true);
    empty.onComplete([] { FAIL() << "an empty handle has no tween to complete"; });

    int completions = 0;
    TweenHandle h = tw.value(0, 1, 0.1f, [](float) {});
    // The tween needs 6 frames, so it has surely ended after 10.
    frames(10);
    ASSERT_FALSE(h.isPlaying());
    // A later tween may take the ended tween's slot; the old handle must not reach it.
    TweenHandle next = tw.value(0, 1, 0.5f, [](float) {}).onComplete([&] { ++completions; });
    // Must be dropped: if it were stored for the tween now in that slot, it would fail the test
    // when that tween ends.
    h.onComplete([] { FAIL() << "set on an ended tween"; });
    h.kill();
    EXPECT_TRUE(next.isPlaying());
    frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ACompletionMaySetUpTheNextTweenOfItsTarget) {
    Transform& t = object("tray");
    int stage = 0;
    // The next tween starts from inside the completion of the first, on the same transform, and
    // has to be taken up by the frames that follow.
    tw.move(t, {1, 0, 0}, 0.5f).onComplete([&] {
        stage = 1;
        tw.move(t, {1, 1, 0}, 0.5f).onComplete([&] { stage = 2; });
    });
    frames(30);
    EXPECT_EQ(stage, 1);
    frames(30);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(t.position(), glm::vec3(1, 1, 0));
}

TEST_F(TweensTest, SettingCapacityKeepsRunningTweens) {
    Transform& t = object("mover");
    TweenHandle h = tw.move(t, {1, 0, 0}, 0.5f);
    frames(5);
    // Called in mid-flight, with 5 of 30 frames done: both the tween's progress and the handle to
    // it must stay valid.
    tw.setCapacity(1000, 1000);
    EXPECT_TRUE(h.isPlaying());
    frames(25);
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));
}

TEST_F(TweensTest, ManyTweensAtOnceGrowThePool) {
    // Built with the small capacities 2 and 0, so fifty tweens outgrow it. It is added as a system
    // but not provided, so tw stays the service.
    Tweens small(engine, 2, 0);
    engine.addSystem(small);
    std::vector<float> values(50, 0.0f);
    // The index is captured by value because the callbacks run after the loop has ended.
    for (std::size_t i = 0; i < values.size(); ++i)
        small.value(0, 1, 0.5f, [&values, i](float v) { values[i] = v; });
    EXPECT_EQ(small.playingCount(), 50);
    frames(30);
    for (float v : values) EXPECT_EQ(v, 1.0f);
    // The engine outlives this local service, so it must let go of it before the service is
    // destroyed.
    engine.removeSystem(small);
}

}  // namespace
