/*
 * Checks haptic requests at three levels: as calls kept by a recorder, as motor values computed by
 * rumbleFor, and as commands that reach an SDL game controller. One helper sends the same requests
 * to the recording and the SDL implementation through the Haptics interface. With SDL 2.24 or
 * newer, a virtual pad collects the motor commands, so the last test needs no hardware; it is
 * skipped if the pad cannot be attached.
 */
#include <SDL.h>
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
    // The continuous call also carries the selection pattern but is not counted: of the three
    // calls that mention it, only the two made through play add up to 2.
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
    // The low motor gets intensity * (1 - sharpness) and the high motor intensity * sharpness,
    // scaled to 65535 and rounded: 0.5 * 0.5 * 65535 = 16383.75 gives 16384. Out-of-range input is
    // clamped first, so intensity 3 acts as 1, sharpness -1 as 0 and a negative duration as 0 ms.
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
    // With the other fields at their defaults, a duration below zero must still come out as no
    // rumble at all.
    EXPECT_TRUE(rumbleFor(ContinuousHaptic{.durationSeconds = -1.0f}).silent());
}

TEST(RumbleTest, AMediumImpactIsFirmerThanASelectionTick) {
    const Rumble tick = rumbleFor(HapticPattern::selection);
    const Rumble knock = rumbleFor(HapticPattern::mediumImpact);
    EXPECT_FALSE(tick.silent());
    // Adding both motors compares overall strength, however sharpness divides each pattern between
    // them.
    EXPECT_GT(knock.lowFrequency + knock.highFrequency, tick.lowFrequency + tick.highFrequency);
    EXPECT_GE(knock.milliseconds, tick.milliseconds);
}

// The build machines have no controller: every request must pass harmlessly.
TEST(SdlRumbleHapticsTest, WithoutAControllerRequestsDoNothing) {
    // Must exist before the haptics object, so that anything logged by its constructor would be
    // caught by the first check.
    ScopedLogCapture capture;
    SdlRumbleHaptics haptics;
    EXPECT_TRUE(capture.lines().empty()) << "nothing starts before the first request";
    // Three rounds make nine requests, enough to show a warning that repeats per request.
    for (int i = 0; i < 3; ++i) cutThenFullTruckThenLongBuzz(haptics);
    // On a machine that does have a controller the limit on warnings is not checked.
    if (!haptics.hasController()) {
        EXPECT_LE(capture.lines().size(), 1u) << "at most one warning, however many requests";
    }
}

#if SDL_VERSION_ATLEAST(2, 24, 0)
// A controller made by SDL itself, whose motors write down what they were told to do.
class VirtualPad {
  public:
    VirtualPad() {
        // The subsystem has to be running before a virtual joystick can be attached; if it fails
        // to start, index_ stays -1 and attached() reports false.
        started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!started_) return;
        SDL_VirtualJoystickDesc desc{};
        // SDL checks this against the struct version it knows and refuses the description on a
        // mismatch.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL hands this pointer back to the Rumble callback, so the object must stay at the same
        // address while the pad is attached.
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            // The callback is told motor strengths but no duration, so milliseconds is stored as 0
            // and must not be compared.
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high, 0});
            return 0;
        };
        // Gives the new device index, or a negative value on failure, which is what attached()
        // tests.
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        // Detaching comes first because the virtual device belongs to the subsystem that is shut
        // down next.
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool attached() const { return index_ >= 0; }
    // Motor commands that set a motor going (SDL also sends zeros when a rumble runs out).
    std::size_t spins() const {
        std::size_t n = 0;
        // Each comparison adds 0 or 1, so a command counts once whether it drives one motor or
        // both.
        for (const Rumble& r : rumbles) n += r.lowFrequency != 0 || r.highFrequency != 0;
        return n;
    }

    std::vector<Rumble> rumbles;

  private:
    bool started_ = false;
    int index_ = -1;
};

// The game asks for its pulses without controller rumble: a pad in the player's hands must
// stay still for those, and rumble for requests that do ask for it.
TEST(SdlRumbleHapticsTest, AControllerRumblesOnlyForRequestsThatAskForIt) {
    // Declared before the haptics object, so the pad is already there when a controller is looked
    // for and is detached only after haptics is destroyed.
    VirtualPad pad;
    if (!pad.attached()) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    SdlRumbleHaptics haptics;
    ASSERT_TRUE(haptics.hasController());

    haptics.play(HapticPattern::selection);
    haptics.play(HapticPattern::mediumImpact, {.plainVibrationFallback = true});
    haptics.playContinuous({.intensity = 0.1f, .sharpness = 1.0f, .durationSeconds = 5.0f},
                           HapticPattern::selection);
    // The plain-vibration fallback of the second request must not be taken as leave to rumble the
    // controller.
    EXPECT_EQ(pad.spins(), 0u) << "requests without controller rumble left the pad still";

    haptics.play(HapticPattern::mediumImpact, {.controllerRumble = true});
    ASSERT_EQ(pad.spins(), 1u);
    const Rumble knock = rumbleFor(HapticPattern::mediumImpact);
    // Both motor values must arrive just as rumbleFor computed them, with no further scaling on
    // the way to SDL.
    EXPECT_EQ(pad.rumbles.back().lowFrequency, knock.lowFrequency);
    EXPECT_EQ(pad.rumbles.back().highFrequency, knock.highFrequency);

    haptics.playContinuous({.intensity = 0.1f, .sharpness = 1.0f, .durationSeconds = 5.0f},
                           HapticPattern::selection, {.controllerRumble = true});
    // The count runs on from the earlier knock: 1 + 1 = 2. Sharpness 1 leaves the low motor at 0,
    // so this spin shows in the high motor alone.
    EXPECT_EQ(pad.spins(), 2u);
}
#endif

}  // namespace
}  // namespace pm::platform
