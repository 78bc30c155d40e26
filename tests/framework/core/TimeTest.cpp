// The two clocks of a frame: real time as it passed, and the scaled time that moves the game,
// which a stall cannot push further than a third of a second of real time.
#include <gtest/gtest.h>

#include "framework/core/Component.h"
#include "framework/core/Engine.h"

using namespace pm::framework;

namespace {

struct StepCounter : Component {
    int steps = 0;
    void everyPhysicsStep() override { ++steps; }
};

}  // namespace

TEST(Time, ScaledTimeIsCutAfterAStallAndRealTimeIsNot) {
    struct Case {
        float real;
        float timeScale;
        float scaled;
        int physicsSteps;  // of 0.02 scaled seconds
    };
    for (const Case& c : {Case{0.1f, 1.0f, 0.1f, 5}, Case{0.1f, 2.0f, 0.2f, 10},
                          Case{1.0f, 1.0f, 1.0f / 3.0f, 16}, Case{1.0f, 2.0f, 2.0f / 3.0f, 33},
                          Case{30.0f, 2.0f, 2.0f / 3.0f, 33}, Case{-1.0f, 2.0f, 0.0f, 0}}) {
        Engine engine;
        auto& counter = engine.createObject("counter").addComponent<StepCounter>();
        engine.time().timeScale = c.timeScale;
        engine.frame(0.0f);  // first-frame calls
        engine.frame(c.real);
        const float real = std::max(c.real, 0.0f);
        EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, real) << c.real;
        EXPECT_DOUBLE_EQ(engine.time().unscaledTime, static_cast<double>(real)) << c.real;
        EXPECT_FLOAT_EQ(engine.time().deltaTime, c.scaled) << c.real;
        EXPECT_NEAR(engine.time().time, c.scaled, 1e-6) << c.real;
        EXPECT_EQ(counter.steps, c.physicsSteps) << c.real << " x" << c.timeScale;
    }
}
