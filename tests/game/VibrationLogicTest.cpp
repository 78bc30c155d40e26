/*
 * Checks the haptic calls made in answer to the level's cut and full-truck events, using a
 * recording device in place of a real one. A cut gives a selection pulse and sets vibrating, which
 * blocks further cut pulses until the lock-out ends; a full truck gives a medium knock regardless
 * of it. The steady buzz sets a lock-out that does not run out in the time tested.
 */
#include <gtest/gtest.h>

#include "audio/VibrationLogic.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/haptics/RecordingHaptics.h"
#include "support/BareHub.h"

using namespace pm::testing;
using GAME::Audio::VibrationLogic;
using pm::platform::HapticCall;
using pm::platform::HapticPattern;

namespace {

class VibrationLogicTest : public BareHubFixture {
  protected:
    pm::platform::RecordingHaptics haptics;
    VibrationLogic* vibration = nullptr;

    VibrationLogicTest() {
        engine.provide<pm::platform::Haptics>(&haptics);
        level.vibrations = 1;
        vibration = &engine.createObject("Vibration").addComponent<VibrationLogic>();
    }

    // The sheet argument is null because the pulse does not depend on which sheet was cut.
    void cut() { level.PastaSliced.raise(nullptr); }
    std::size_t pulses() const { return haptics.count(HapticPattern::selection); }
};

// Frames are 0.02 s of real time, 0.04 s of the level's scaled time.
TEST_F(VibrationLogicTest, CutsWithinTheLockOutGiveOnePulse) {
    cut();
    runScaled(0.12);
    cut();
    runScaled(0.16);
    cut();  // 0.28 s after the pulse
    EXPECT_EQ(pulses(), 1u);
    EXPECT_TRUE(vibration->vibrating);

    // Frames are whole, so 0.22 s takes six of them and the cut comes at 0.52 s. Had the blocked
    // cut at 0.28 s restarted the 0.4 s lock-out, it would last until 0.68 s and this cut would
    // give no pulse.
    runScaled(0.22);  // 0.5 s after the pulse
    cut();
    EXPECT_EQ(pulses(), 2u);
    // The pulse is the named pattern alone: no plain buzz, no controller rumble.
    EXPECT_EQ(haptics.calls().back(), HapticCall::of(HapticPattern::selection, {}));
}

TEST_F(VibrationLogicTest, TheLockOutLastsPointFourScaledSecondsWhichIsPointTwoReal) {
    cut();
    const double startReal = engine.time().unscaledTime;
    int frames = 0;
    while (vibration->vibrating) {
        frame();
        ++frames;
        // Ends the test if the flag never clears, which would otherwise loop forever.
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(engine.time().unscaledTime - startReal, 0.2, 1e-4);
}

TEST_F(VibrationLogicTest, WithVibrationOffNeitherEventPulsesNorTouchesTheLockOut) {
    // Switched off after the component was created, so the value must be read when an event
    // arrives.
    level.vibrations = 0;
    cut();
    level.CargoFull.raise();
    EXPECT_TRUE(haptics.calls().empty());
    EXPECT_FALSE(vibration->vibrating);
}

TEST_F(VibrationLogicTest, EveryFullTruckKnocksOnceWithoutALockOut) {
    // Starts the lock-out first, so the knocks are shown to ignore it.
    cut();
    level.CargoFull.raise();
    level.CargoFull.raise();
    level.CargoFull.raise();  // the level's last truck too
    EXPECT_EQ(haptics.count(HapticPattern::mediumImpact), 3u);
    EXPECT_EQ(haptics.calls().back(), HapticCall::of(HapticPattern::mediumImpact, {}));
}

TEST_F(VibrationLogicTest, WithoutAHapticsDeviceTheLockOutStillRuns) {
    pm::framework::Engine bare;
    bare.createObject("Level").addComponent<GAME::Level::LevelFeature>().vibrations = 1;
    auto& logic = bare.createObject("Vibration").addComponent<VibrationLogic>();
    bare.find<GAME::Level::LevelFeature>()->PastaSliced.raise(nullptr);
    EXPECT_TRUE(logic.vibrating);
}

TEST_F(VibrationLogicTest, TheSteadyBuzzLocksTheCutPulseOutForGood) {
    pm::platform::ScopedLogCapture log;
    vibration->StartVibration();
    vibration->StartVibration();
    EXPECT_EQ(log.texts(pm::platform::LogLevel::info), std::vector<std::string>{"Started"});
    pm::platform::HapticOptions rumble;
    rumble.controllerRumble = true;
    EXPECT_EQ(haptics.calls(), std::vector<HapticCall>{HapticCall::ofContinuous(
                                   {0.1f, 1.0f, 5.0f}, HapticPattern::selection, rumble)});
    // More than twice the usual 0.4 s lock-out, so a timed one would have ended before this cut.
    runScaled(1.0);
    cut();
    EXPECT_EQ(pulses(), 0u);
}

}  // namespace
