/*
 * Drives TweenEngine by hand with fixed time steps and checks values, completions and handles
 * after each step. A test starts tweens with to or fromTo, moves them on with update, and may end
 * them early with kill, killTarget or killAll. Handles stay usable as questions after their tween
 * has ended, even when its slot in the pool has been given to another. The later tests cover
 * growth of the pool, reuse of slots, refused requests and tweens without a duration.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/ScopedLogCapture.h"

namespace pm::platform {
namespace {

// A float the tweens drive, with a count of setter calls.
struct Value {
    float current = 0.0f;
    // Counting calls shows that a setter was left alone, which the value could not show if the
    // same number were written again.
    int sets = 0;

    // Both functions capture this, so the Value must stay where it is for as long as a tween may
    // call them.
    std::function<float()> getter() {
        return [this] { return current; };
    }
    std::function<void(float)> setter() {
        return [this](float v) {
            current = v;
            ++sets;
        };
    }
};

// With a linear curve the value is the elapsed share of the duration, so expected numbers can be
// read off the time steps. The engine's default curve would bend them.
TweenOptions linear(std::function<void()> onComplete = nullptr) {
    TweenOptions options;
    options.ease = Ease::linear;
    options.onComplete = std::move(onComplete);
    return options;
}

TEST(TweenEngineTest, TimeScaleTwoEndsAOneSecondTweenAfterHalfASecondOfRealTime) {
    TweenEngine engine;
    Value value;
    int completions = 0;
    const TweenHandle tween = engine.to<float>(value.getter(), value.setter(), 10.0f, 1.0f,
                                               linear([&] { ++completions; }));
    const float timeScale = 2.0f;
    const float realDt = 0.01f;
    // The caller applies the time scale; the engine only sees the scaled step. After 49 frames of
    // 0.02 the tween is at 0.98 of its second, hence 9.8.
    for (int frame = 0; frame < 49; ++frame) engine.update(realDt * timeScale);
    EXPECT_TRUE(engine.isPlaying(tween));
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value.current, 9.8f, 1e-3f);

    engine.update(realDt * timeScale);  // the 50th frame: 0.5 s of real time
    EXPECT_FALSE(engine.isPlaying(tween));
    EXPECT_EQ(completions, 1);
    // Compared exactly, because a finished tween must land on its end value and not on a sum of
    // steps close to it.
    EXPECT_EQ(value.current, 10.0f);

    // A further update must not complete the ended tween a second time.
    engine.update(realDt * timeScale);
    EXPECT_EQ(completions, 1);
}

TEST(TweenEngineTest, DefaultEaseIsOutQuad) {
    TweenEngine engine;
    Value value;
    engine.fromTo(0.0f, 100.0f, value.setter(), 1.0f);
    engine.update(0.5f);
    // Halfway through, the curve gives 1 - 0.5 * 0.5 = 0.75 of 100; a linear one would give 50.
    EXPECT_NEAR(value.current, 75.0f, 1e-3f);
}

TEST(TweenEngineTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    TweenEngine engine;
    Value value;
    TweenOptions options = linear();
    options.delay = 0.5f;
    const TweenHandle tween =
        engine.to<float>(value.getter(), value.setter(), 10.0f, 1.0f, options);
    value.current = 4.0f;  // moved by someone else while the tween waits
    engine.update(0.25f);
    // During the delay the setter is not called, so the outside change to 4 is not overwritten.
    EXPECT_EQ(value.sets, 0);
    EXPECT_TRUE(engine.isPlaying(tween));
    value.current = 6.0f;
    engine.update(0.25f);  // delay over: starts from 6 with no time of its own yet
    EXPECT_NEAR(value.current, 6.0f, 1e-5f);
    // Half of the way from 6 to 10 is 8. A start value read when the tween was made would have
    // been 0 and given 5 here.
    engine.update(0.5f);
    EXPECT_NEAR(value.current, 8.0f, 1e-5f);
    engine.update(0.5f);
    EXPECT_EQ(value.current, 10.0f);
    EXPECT_FALSE(engine.isPlaying(tween));
}

TEST(TweenEngineTest, TweensEndingOnTheSameUpdateCompleteInStartOrder) {
    TweenEngine engine;
    Value scratch;
    // Free slot 1 and then slot 0, so the later tween sits in the lower slot.
    const TweenHandle x = engine.fromTo(0.0f, 1.0f, scratch.setter(), 5.0f);
    const TweenHandle y = engine.fromTo(0.0f, 1.0f, scratch.setter(), 5.0f);
    engine.kill(y);
    std::vector<std::string> order;
    engine.fromTo(0.0f, 1.0f, scratch.setter(), 1.0f, linear([&] { order.push_back("first"); }));
    engine.kill(x);
    // This tween is also the shorter one, so neither its slot nor its earlier end at 0.8 may put
    // it ahead of the first.
    engine.fromTo(0.0f, 1.0f, scratch.setter(), 0.8f, linear([&] { order.push_back("second"); }));

    engine.update(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(TweenEngineTest, KillWithoutCompletionLeavesTheValueWhereItWas) {
    TweenEngine engine;
    Value value;
    int completions = 0;
    const TweenHandle tween =
        engine.fromTo(0.0f, 10.0f, value.setter(), 1.0f, linear([&] { ++completions; }));
    engine.update(0.3f);
    // Taken just before the kill, so that any later setter call shows up as a difference.
    const int setsBefore = value.sets;

    EXPECT_TRUE(engine.kill(tween));
    EXPECT_FALSE(engine.isPlaying(tween));
    engine.update(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value.current, 3.0f, 1e-5f);
    EXPECT_EQ(value.sets, setsBefore);
    // A second kill finds nothing playing and says so.
    EXPECT_FALSE(engine.kill(tween));
}

TEST(TweenEngineTest, KillWithCompletionJumpsToTheEndAndCompletes) {
    struct Case {
        const char* name;
        float delay;
        float ranFor;
    };
    // In the second case the tween is killed 0.3 seconds into a delay of 2, before its start value
    // has been read. It must jump to the end all the same.
    const Case cases[] = {{"running", 0.0f, 0.3f}, {"still in its delay", 2.0f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        Value value{.current = 1.0f};
        int completions = 0;
        TweenOptions options = linear([&] { ++completions; });
        options.delay = c.delay;
        const TweenHandle tween =
            engine.to<float>(value.getter(), value.setter(), 10.0f, 1.0f, options);
        engine.update(c.ranFor);

        EXPECT_TRUE(engine.kill(tween, true));
        EXPECT_EQ(value.current, 10.0f);
        EXPECT_EQ(completions, 1);
        // The kill has already run the completion, so a later update must not run it again.
        engine.update(1.0f);
        EXPECT_EQ(completions, 1);
    }
}

TEST(TweenEngineTest, TweenOfADestroyedTargetEndsSilently) {
    for (const bool killWithCompletion : {false, true}) {
        SCOPED_TRACE(killWithCompletion ? "killed with completion" : "left to run");
        TweenEngine engine;
        Value value;
        bool targetAlive = true;
        int completions = 0;
        TweenOptions options = linear([&] { ++completions; });
        // Tells the engine whether the target still exists. The flag is captured by reference, so
        // clearing it below stands for destroying the target.
        options.alive = [&] { return targetAlive; };
        const TweenHandle tween = engine.fromTo(0.0f, 10.0f, value.setter(), 1.0f, options);
        engine.update(0.5f);
        const int setsBefore = value.sets;

        targetAlive = false;
        // Asking for completion must make no difference here: setting the final value or calling
        // onComplete could touch an object that is gone.
        if (killWithCompletion) engine.kill(tween, true);
        // This step would take the tween to its full second, so a setter call or a completion
        // would show up if the dead target were ignored.
        engine.update(0.5f);
        engine.update(0.5f);
        EXPECT_EQ(value.sets, setsBefore);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(engine.isPlaying(tween));
    }
}

TEST(TweenEngineTest, PoolGrowsPastItsCapacity) {
    TweenEngine engine(1000);
    // Sized once and not changed afterwards, since the setters write into it by reference.
    std::vector<float> values(1500, 0.0f);
    int completions = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TweenHandle tween = engine.fromTo(
            0.0f, 1.0f, [&values, i](float v) { values[i] = v; }, 1.0f,
            linear([&] { ++completions; }));
        ASSERT_FALSE(tween.empty());
    }
    EXPECT_EQ(engine.playingCount(), 1500u);
    EXPECT_GE(engine.capacity(), 1500u);
    engine.update(1.0f);
    EXPECT_EQ(completions, 1500);
    // Each setter wrote to its own element, so a tween lost or mixed up while the pool grew would
    // leave a 0 behind.
    for (const float v : values) ASSERT_EQ(v, 1.0f);
    EXPECT_EQ(engine.playingCount(), 0u);
}

TEST(TweenEngineTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    // A pool of one slot forces the second tween into the place of the first.
    TweenEngine engine(1);
    Value first;
    Value second;
    const TweenHandle old = engine.fromTo(0.0f, 1.0f, first.setter(), 0.1f);
    engine.update(0.1f);
    ASSERT_FALSE(engine.isPlaying(old));

    const TweenHandle fresh = engine.fromTo(0.0f, 1.0f, second.setter(), 1.0f);
    // Both handles have the same index, so the engine must tell them apart by something other than
    // the slot.
    ASSERT_EQ(fresh.index, old.index);  // one slot: it was reused
    EXPECT_FALSE(engine.isPlaying(old));
    // If the old handle were taken for the new tween, this would finish a tween its holder knows
    // nothing about.
    EXPECT_FALSE(engine.kill(old, true));
    EXPECT_TRUE(engine.isPlaying(fresh));
    EXPECT_FALSE(engine.isPlaying(TweenHandle{}));
}

TEST(TweenEngineTest, KillTargetKillsOnlyThatTargetsTweensAndCounts) {
    TweenEngine engine;
    Value value;
    int truck = 0;
    int part = 0;
    std::vector<int> completed;
    TweenHandle partTween;
    for (int i = 0; i < 3; ++i) {
        // The number is captured by value, so completed records which tween finished and in what
        // order.
        TweenOptions options = linear([&completed, i] { completed.push_back(i); });
        options.target = &truck;
        engine.fromTo(0.0f, 1.0f, value.setter(), 1.0f, options);
    }
    TweenOptions partOptions;
    partOptions.target = &part;
    partTween = engine.fromTo(0.0f, 1.0f, value.setter(), 1.0f, partOptions);

    EXPECT_EQ(engine.killTarget(&truck, true), 3u);
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(engine.isPlaying(partTween));
    // The first call ended this target's tweens, so none are left to count.
    EXPECT_EQ(engine.killTarget(&truck), 0u);
    EXPECT_EQ(engine.killTarget(nullptr), 0u);
}

// Slots are used again as tweens end, and kills may come from inside completions: killing a
// target must still find exactly its playing tweens, and complete them in the order started.
TEST(TweenEngineTest, KillTargetFindsExactlyThatTargetsTweensAsSlotsAreUsedAgain) {
    // Far smaller than the number of tweens started below, so slots are both reused and added.
    TweenEngine engine(4);
    // A fixed seed makes the run repeat the same steps, so a failure can be reproduced.
    Random random(7);
    Value value;
    // Only the addresses are used, as four separate targets.
    int targets[4] = {};
    struct Started {
        TweenHandle handle;
        int target;
        int id;
    };
    std::vector<Started> started;
    std::vector<int> completed;
    for (int step = 0; step < 3000; ++step) {
        const int target = random.rangeInt(0, 4);
        // Two of the cases start a tween, one lets time pass and the default kills a target, so
        // the mix leans towards starting tweens and the pool comes under pressure.
        switch (random.rangeInt(0, 4)) {
        case 0:
        case 1: {
            // The id is the position in started, so a walk through that list visits the tweens in
            // the order they were started.
            const int id = static_cast<int>(started.size());
            TweenOptions options = linear([&completed, id] { completed.push_back(id); });
            options.target = &targets[target];
            const TweenHandle handle = engine.fromTo(0.0f, 1.0f, value.setter(),
                                                     random.rangeFloat(0.0f, 1.0f), options);
            started.push_back({handle, target, id});
            break;
        }
        case 2:
            engine.update(random.rangeFloat(0.0f, 0.5f));
            break;
        default: {
            std::vector<int> expected;
            // Works out the answer the slow way, from the test's own list, so it does not depend
            // on how the engine finds a target's tweens.
            for (const Started& s : started) {
                if (s.target == target && engine.isPlaying(s.handle)) expected.push_back(s.id);
            }
            // Remembers the state of each tween so far, so that tweens of other targets can be
            // shown to be untouched.
            std::vector<bool> playingBefore;
            for (const Started& s : started) playingBefore.push_back(engine.isPlaying(s.handle));
            completed.clear();
            const bool complete = random.rangeInt(0, 2) == 1;
            ASSERT_EQ(engine.killTarget(&targets[target], complete), expected.size());
            // With completion the ids must match in start order as well as in number; without it
            // no completion may run.
            EXPECT_EQ(completed, complete ? expected : std::vector<int>{});
            for (std::size_t i = 0; i < started.size(); ++i) {
                const bool mine = started[i].target == target;
                // A tween plays on only if it did before and belongs to another target. Handles of
                // tweens that ended long ago are checked too, and must not come back to life
                // through a reused slot.
                ASSERT_EQ(engine.isPlaying(started[i].handle), playingBefore[i] && !mine) << i;
            }
            break;
        }
        }
        // Throws away completions caused by an update, so a kill step compares only its own.
        completed.clear();
    }
    // Confirms that the pool did grow during the run, so the checks above also cover growth.
    EXPECT_GT(engine.capacity(), 4u);
}

TEST(TweenEngineTest, KillAllStopsEverything) {
    TweenEngine engine;
    Value value;
    int completions = 0;
    for (int i = 0; i < 4; ++i) {
        engine.fromTo(0.0f, 1.0f, value.setter(), 1.0f, linear([&] { ++completions; }));
    }
    EXPECT_EQ(engine.killAll(), 4u);
    EXPECT_EQ(engine.playingCount(), 0u);
    // Long enough to have finished the four tweens, had any survived.
    engine.update(2.0f);
    EXPECT_EQ(completions, 0);
}

TEST(TweenEngineTest, RejectsRequestsItCannotRun) {
    ScopedLogCapture capture;
    TweenEngine engine;
    Value value;
    // Each of these three calls passes null where a function is needed. The engine answers with an
    // empty handle and one logged error, and starts nothing.
    EXPECT_TRUE(engine.fromTo<float>(0.0f, 1.0f, nullptr, 1.0f).empty());
    EXPECT_TRUE(engine.to<float>(nullptr, value.setter(), 1.0f, 1.0f).empty());
    EXPECT_TRUE(engine
                    .path(
                        nullptr, [](glm::vec3) {}, {}, 1.0f)
                    .empty());
    EXPECT_EQ(capture.count(LogLevel::error), 3u);
    EXPECT_EQ(engine.playingCount(), 0u);
}

TEST(TweenEngineTest, ZeroDurationCompletesOnTheNextUpdate) {
    TweenEngine engine;
    Value value;
    int completions = 0;
    engine.fromTo(0.0f, 5.0f, value.setter(), 0.0f, linear([&] { ++completions; }));
    // Starting the tween does not complete it, even without a duration; that waits for an update.
    EXPECT_EQ(completions, 0);
    // A step of zero seconds is enough to end it, with the value at its end and the completion run
    // once.
    engine.update(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value.current, 5.0f);
}

}  // namespace
}  // namespace pm::platform
