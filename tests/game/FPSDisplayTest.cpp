/*
 * Checks how the frame-rate label smooths frame times into a rate, when it has text at all, and
 * when it sets the engine's target rate. The fixture puts one FPSDisplay into a bare engine and
 * steps it with chosen frame times, so the smoothed deltaTime and the label can be worked out by
 * hand. Tests that need a second engine or scene loads build their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/FPSDisplay.h"
#include "framework/core/Engine.h"

using GAME::FPS::FPSDisplay;

namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

class FPSDisplayTest : public ::testing::Test {
  protected:
    pm::framework::Engine engine;
    // Needs engine to be built first, so it must stay declared below it.
    FPSDisplay& display = engine.createObject("fps").addComponent<FPSDisplay>();

    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

}  // namespace

// The fraction is dropped, not rounded: 1080 gives 21.6 and so 21, and 49 gives 0.98 and so 0.
TEST(FPSDisplayLabel, HeightIsTwoPercentOfTheScreenRoundedDown) {
    EXPECT_EQ(FPSDisplay::labelHeight(1920), 38);
    EXPECT_EQ(FPSDisplay::labelHeight(1080), 21);
    EXPECT_EQ(FPSDisplay::labelHeight(960), 19);
    EXPECT_EQ(FPSDisplay::labelHeight(49), 0);
}

TEST_F(FPSDisplayTest, ShowsNoRateBeforeAnyFrameTimeIsKnown) {
    EXPECT_EQ(display.deltaTime, 0.0f);
    EXPECT_EQ(display.labelText(), std::nullopt);
    // Frames that take no time leave nothing to divide by.
    frames(3, 0.0f);
    EXPECT_EQ(display.deltaTime, 0.0f);
    EXPECT_EQ(display.labelText(), std::nullopt);
}

// Smoothing starts from zero and takes in a tenth of the first frame, 1/600 s, which reads as 600
// fps. After 200 more frames the remaining gap is too small to change the rounded rate.
TEST_F(FPSDisplayTest, FirstRatesAreLargeAndSettleOnTheFrameRate) {
    engine.frame(kSixtieth);
    EXPECT_FLOAT_EQ(display.deltaTime, 0.1f * kSixtieth);
    EXPECT_EQ(display.labelText(), " (600 fps)");
    frames(200, kSixtieth);
    EXPECT_EQ(display.labelText(), " (60 fps)");
}

// Were the doubled time scale counted, a 0.05 s frame would enter as 0.1 s and the label would
// settle on 10 fps.
TEST_F(FPSDisplayTest, SmoothingUsesRealTimeWhateverTheTimeScale) {
    engine.time().timeScale = 2.0f;
    frames(200, 0.05f);
    EXPECT_NEAR(display.deltaTime, 0.05f, 1e-6f);
    EXPECT_EQ(display.labelText(), " (20 fps)");
}

TEST_F(FPSDisplayTest, RateIsRoundedToAWholeNumber) {
    struct Case {
        float deltaTime;
        std::string text;
    };
    // 2 s a frame is half a frame a second, and a half rounds up.
    for (const Case& c : {Case{0.008f, " (125 fps)"}, Case{0.3f, " (3 fps)"},
                          Case{1.0f / 29.7f, " (30 fps)"}, Case{2.0f, " (1 fps)"}}) {
        display.deltaTime = c.deltaTime;
        EXPECT_EQ(display.labelText(), c.text) << c.deltaTime;
    }
}

TEST_F(FPSDisplayTest, HiddenLabelHasNoText) {
    display.show = false;
    frames(5, kSixtieth);
    EXPECT_EQ(display.labelText(), std::nullopt);
}

TEST_F(FPSDisplayTest, SetsTheTargetFrameRateOnlyWhenAsked) {
    engine.frame(kSixtieth);
    EXPECT_EQ(engine.time().targetFrameRate, -1);

    pm::framework::Engine other;
    auto& asking = other.createObject("fps").addComponent<FPSDisplay>();
    asking.setTo60FPS = true;
    // Adding the component and setting the flag change nothing yet; the rate is set during the
    // next frame.
    EXPECT_EQ(other.time().targetFrameRate, -1);
    other.frame(kSixtieth);
    EXPECT_EQ(other.time().targetFrameRate, 60);
}

TEST(FPSDisplayAcrossScenes, KeepsShowingAfterReloads) {
    pm::framework::Engine engine;
    FPSDisplay* display = nullptr;
    engine.registerScene("Preload", [&](pm::framework::Engine& e) {
        display = &e.createObject("fps").addComponent<FPSDisplay>();
    });
    engine.registerScene("Game", [](pm::framework::Engine& e) { e.createObject("level"); });
    engine.loadScene("Preload");
    engine.frame(kSixtieth);
    engine.loadScene("Game");
    engine.loadScene("Game");
    ASSERT_EQ(engine.findAll<FPSDisplay>().size(), 1u);
    // The same address shows that the first instance survived both loads, not that a new one
    // replaced it.
    EXPECT_EQ(engine.findAll<FPSDisplay>()[0], display);
    const float before = display->deltaTime;
    engine.frame(kSixtieth);
    EXPECT_GT(display->deltaTime, before);
    EXPECT_TRUE(display->labelText().has_value());
}

TEST_F(FPSDisplayTest, StallsShowTheirRealRate) {
    // The game's own clock is cut short after a long frame; the label's is not.
    engine.time().timeScale = 2.0f;
    frames(200, 1.0f);
    EXPECT_EQ(display.labelText(), " (1 fps)");
}
