#include "app/AutoplayPlayer.h"

#include <gtest/gtest.h>

#include "framework/core/Engine.h"
#include "level/LevelFeature.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace {

// A hub that never reads its level (no scene controller raises its start) must not keep the
// player waiting for ever: the time limit counts from the first frame the hub is seen.
TEST(AutoplayPlayerTest, ALevelThatNeverStartsEndsTheRunAtTheTimeLimit) {
    pm::framework::Engine engine;
    pm::platform::MemoryPreferenceStore store;
    engine.provide<pm::platform::PreferenceStore>(&store);
    engine.createObject("Level").addComponent<GAME::Level::LevelFeature>();
    pm::app::AutoplayPlayer player(engine, 1, std::nullopt);

    constexpr float kFrame = 1.0f / 60.0f;
    const long limitFrames =
        static_cast<long>(pm::app::AutoplayPlayer::kLevelTimeLimitSeconds / kFrame);
    long frames = 0;
    testing::internal::CaptureStdout();
    while (!player.finished() && frames <= limitFrames + 10) {
        player.beforeFrame(kFrame);
        engine.frame(kFrame);
        ++frames;
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_GE(frames, limitFrames);
    EXPECT_NE(printed.find("did not complete within 300 simulated seconds"), std::string::npos)
        << printed;
}

}  // namespace
