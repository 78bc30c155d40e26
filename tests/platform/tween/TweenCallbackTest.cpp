// Completions and setters that start and kill tweens while the engine is updating.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ScopedLogCapture.h"
#include "platform/tween/TweenEngine.h"

namespace pm::platform {
namespace {

// The target is only an address that groups tweens for killTarget; nothing here reads through it.
TweenOptions linearWithTarget(const void* target, std::function<void()> onComplete) {
    TweenOptions options;
    options.ease = Ease::linear;
    options.target = target;
    options.onComplete = std::move(onComplete);
    return options;
}

class TweenCallbackTest : public ::testing::Test {
  protected:
    // The returned setter keeps a reference, so the vector must outlive the tween. Its size tells
    // how often the setter ran.
    std::function<void(float)> record(std::vector<float>& into) {
        return [&into](float v) { into.push_back(v); };
    }

    TweenEngine engine{4};  // small, so callbacks that start tweens make the pool grow
    int part = 0;
};

TEST_F(TweenCallbackTest, ACompletionMayKillItselfAndItsTargetsOtherTweens) {
    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> c;
    // Declared ahead of the tween because the completion captures it by reference. The completion
    // runs only during update, when the handle has been assigned.
    TweenHandle self;
    // Starts as true so that the false expected below can only come from the kill call.
    bool killedSelf = true;
    std::size_t killedOthers = 0;
    self = engine.fromTo(0.0f, 1.0f, record(a), 0.5f, linearWithTarget(&part, [&] {
                             killedSelf = engine.kill(self, true);
                             killedOthers = engine.killTarget(&part);
                         }));
    // Both end on the same update, after `self`, so the kill must keep their completions and
    // final values from running.
    int laterCompletions = 0;
    engine.fromTo(0.0f, 1.0f, record(b), 0.5f,
                  linearWithTarget(&part, [&] { ++laterCompletions; }));
    engine.fromTo(0.0f, 1.0f, record(c), 2.0f,
                  linearWithTarget(&part, [&] { ++laterCompletions; }));

    // The first tween ends and its completion kills the other two before they are stepped. The
    // second would have finished on this update and the third would have reached a quarter of its
    // 2 seconds, yet neither setter may run even once.
    engine.update(0.5f);
    EXPECT_FALSE(killedSelf);  // it had already ended when its completion ran
    EXPECT_EQ(killedOthers, 2u);
    EXPECT_EQ(laterCompletions, 0);
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(engine.playingCount(), 0u);
}

TEST_F(TweenCallbackTest, ATweenStartedInACompletionTakesItsFirstStepOnTheNextUpdate) {
    std::vector<float> first;
    std::vector<float> chained;
    int chainedCompletions = 0;
    engine.fromTo(0.0f, 1.0f, record(first), 0.5f, linearWithTarget(nullptr, [&] {
                      // Start more tweens than the pool holds, so it grows under the running
                      // update.
                      for (int i = 0; i < 10; ++i) {
                          engine.fromTo(0.0f, 1.0f, record(chained), 1.0f,
                                        linearWithTarget(&part, [&] { ++chainedCompletions; }));
                      }
                  }));

    // This update ends the first tween, and the ten it starts get no share of the 0.5 seconds. The
    // next update takes them to 0.5 and the one after that to their end.
    engine.update(0.5f);
    EXPECT_TRUE(chained.empty());
    EXPECT_EQ(engine.playingCount(), 10u);
    engine.update(0.5f);
    ASSERT_EQ(chained.size(), 10u);
    EXPECT_NEAR(chained.front(), 0.5f, 1e-6f);
    engine.update(0.5f);
    EXPECT_EQ(chainedCompletions, 10);
}

TEST_F(TweenCallbackTest, ASetterThatKillsItsOwnTweenStopsIt) {
    TweenHandle tween;
    int sets = 0;
    int completions = 0;
    tween = engine.fromTo(
        0.0f, 1.0f,
        [&](float) {
            ++sets;
            engine.kill(tween);
        },
        1.0f, linearWithTarget(nullptr, [&] { ++completions; }));
    // The first update calls the setter, which kills the tween; the second must not call it again.
    // The kill did not ask for completion, so onComplete stays silent too.
    engine.update(0.25f);
    engine.update(0.25f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(engine.isPlaying(tween));
}

TEST_F(TweenCallbackTest, KillAllFromACompletionStopsTheRestOfTheUpdate) {
    std::vector<float> later;
    // The count is 1 because the tween whose completion is running has already ended, which leaves
    // only the second one to kill.
    engine.fromTo(0.0f, 1.0f, record(later), 0.5f,
                  linearWithTarget(nullptr, [&] { EXPECT_EQ(engine.killAll(), 1u); }));
    engine.fromTo(0.0f, 1.0f, record(later), 0.5f, linearWithTarget(nullptr, [] { FAIL(); }));
    engine.update(0.5f);
    ASSERT_EQ(later.size(), 1u);  // only the first tween's final value
    EXPECT_EQ(engine.playingCount(), 0u);
}

TEST_F(TweenCallbackTest, UpdateFromInsideAnUpdateIsRefused) {
    // Collects the log so that the refusal can be counted as one error.
    ScopedLogCapture capture;
    std::vector<float> values;
    // If this nested call were accepted, its 10 seconds would finish the slower tween at once.
    engine.fromTo(0.0f, 1.0f, record(values), 0.5f,
                  linearWithTarget(nullptr, [&] { engine.update(10.0f); }));
    std::vector<float> other;
    const TweenHandle slow =
        engine.fromTo(0.0f, 1.0f, record(other), 1.0f, linearWithTarget(nullptr, {}));
    engine.update(0.5f);
    EXPECT_EQ(capture.count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.isPlaying(slow));
    // One setter call with the value 0.5 shows that the slower tween got the outer step only, and
    // that the refused call did not cut the outer update short.
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NEAR(other.back(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace pm::platform
