#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ScopedLogCapture.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/Rumble.h"
#include "platform/haptics/SdlRumbleHaptics.h"

namespace pm::platform {
namespace {

// Game code only ever sees the interface.
void cutThenFullTruckThenLongBuzz(Haptics& haptics) {
    haptics.play(HapticPattern::selection);
    haptics.play(HapticPattern::mediumImpact);
    haptics.playContinuous({.intensity = 0.1f, .sharpness = 1.0f, .durationSeconds = 5.0f},
                           HapticPattern::selection, {.controllerRumble = true});
}

TEST(RecordingHapticsTest, RecordsEveryCallWithItsArgumentsInOrder) {
    RecordingHaptics haptics;
    cutThenFullTruckThenLongBuzz(haptics);
    haptics.play(HapticPattern::selection, {.plainVibrationFallback = true});

    const std::vector<HapticCall> expected{
        HapticCall::of(HapticPattern::selection),
        HapticCall::of(HapticPattern::mediumImpact),
        HapticCall::ofContinuous({.intensity = 0.1f, .sharpness = 1.0f, .durationSeconds = 5.0f},
                                 HapticPattern::selection, {.controllerRumble = true}),
        HapticCall::of(HapticPattern::selection, {.plainVibrationFallback = true}),
    };
    EXPECT_EQ(haptics.calls(), expected);
    EXPECT_EQ(haptics.count(HapticPattern::selection), 2u);
    EXPECT_EQ(haptics.count(HapticPattern::mediumImpact), 1u);
    // The defaults ask for neither a plain-vibration fallback nor controller rumble.
    EXPECT_FALSE(haptics.calls()[0].options.plainVibrationFallback);
    EXPECT_FALSE(haptics.calls()[0].options.controllerRumble);

    haptics.clear();
    EXPECT_TRUE(haptics.calls().empty());
}

TEST(RumbleTest, SharpnessSplitsIntensityBetweenTheMotors) {
    struct Case {
        ContinuousHaptic haptic;
        Rumble expected;
    };
    const Case cases[] = {
        {{.intensity = 1.0f, .sharpness = 0.0f, .durationSeconds = 0.2f}, {65535, 0, 200}},
        {{.intensity = 1.0f, .sharpness = 1.0f, .durationSeconds = 0.2f}, {0, 65535, 200}},
        {{.intensity = 0.5f, .sharpness = 0.5f, .durationSeconds = 1.0f}, {16384, 16384, 1000}},
        {{.intensity = 3.0f, .sharpness = -1.0f, .durationSeconds = 0.05f}, {65535, 0, 50}},
        {{.intensity = 1.0f, .sharpness = 0.5f, .durationSeconds = -1.0f}, {32768, 32768, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.haptic.intensity << " / " << c.haptic.sharpness);
        EXPECT_EQ(rumbleFor(c.haptic), c.expected);
    }
    EXPECT_TRUE(rumbleFor(ContinuousHaptic{.durationSeconds = -1.0f}).silent());
}

TEST(RumbleTest, AMediumImpactIsFirmerThanASelectionTick) {
    const Rumble tick = rumbleFor(HapticPattern::selection);
    const Rumble knock = rumbleFor(HapticPattern::mediumImpact);
    EXPECT_FALSE(tick.silent());
    EXPECT_GT(knock.lowFrequency + knock.highFrequency, tick.lowFrequency + tick.highFrequency);
    EXPECT_GE(knock.milliseconds, tick.milliseconds);
}

// The build machines have no controller: every request must pass harmlessly.
TEST(SdlRumbleHapticsTest, WithoutAControllerRequestsDoNothing) {
    ScopedLogCapture capture;
    SdlRumbleHaptics haptics;
    EXPECT_TRUE(capture.lines().empty()) << "nothing starts before the first request";
    for (int i = 0; i < 3; ++i) cutThenFullTruckThenLongBuzz(haptics);
    if (!haptics.hasController()) {
        EXPECT_LE(capture.lines().size(), 1u) << "at most one warning, however many requests";
    }
}

}  // namespace
}  // namespace pm::platform
