#include "platform/core/FrameProfile.h"

#include <gtest/gtest.h>

namespace pm::platform {
namespace {

using namespace std::chrono_literals;

// Each reading of the clock is one millisecond after the one before.
FrameProfile::Clock::time_point ticking() {
    static FrameProfile::Clock::time_point now{};
    now += 1ms;
    return now;
}

double sum(const FrameProfile& profile) {
    double total = 0.0;
    for (std::size_t i = 0; i < kFrameSectionCount; ++i)
        total += profile.milliseconds(static_cast<FrameSection>(i));
    return total;
}

TEST(FrameProfileTest, TimeGoesToTheInnermostOpenSectionAndAddsUpToTheFrame) {
    FrameProfile profile(&ticking);
    profile.setEnabled(true);
    profile.beginFrame();  // reads at 0
    {
        ProfileScope physics(&profile, FrameSection::solver);  // 1: engine 1
        {
            ProfileScope notices(&profile, FrameSection::logic);  // 2: solver 1
        }                                                         // 3: logic 1
    }                                                             // 4: solver 1
    profile.enter(FrameSection::logic);                           // 5: engine 1
    profile.leave();                                              // 6: logic 1
    profile.endFrame();                                           // 7: engine 1

    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::engine), 3.0);
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::solver), 2.0);
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::logic), 2.0);
    EXPECT_DOUBLE_EQ(sum(profile), 7.0);

    // The next frame starts from nothing.
    profile.beginFrame();
    profile.endFrame();
    EXPECT_DOUBLE_EQ(sum(profile), 1.0);
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::solver), 0.0);
}

TEST(FrameProfileTest, SwitchedOffItRecordsNothing) {
    FrameProfile profile(&ticking);
    profile.beginFrame();
    { ProfileScope scope(&profile, FrameSection::solver); }
    profile.endFrame();
    EXPECT_DOUBLE_EQ(sum(profile), 0.0);
    ProfileScope noProfile(nullptr, FrameSection::solver);  // no profile at all is fine too
}

TEST(FrameProfileTest, NestingPastItsDepthKeepsChargingTheDeepestSectionFollowed) {
    FrameProfile profile(&ticking);
    profile.setEnabled(true);
    profile.beginFrame();
    for (int i = 0; i < 20; ++i) profile.enter(i % 2 ? FrameSection::logic : FrameSection::tweens);
    for (int i = 0; i < 20; ++i) profile.leave();
    profile.endFrame();
    // Sixteen sections are followed and each reads the clock going in and out; the four
    // deeper ones read nothing, so their time stays with the sixteenth.
    EXPECT_DOUBLE_EQ(sum(profile), 33.0);
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::engine), 2.0);

    // A frame that ends with a section still open charges it, and the next starts clean.
    profile.beginFrame();
    profile.enter(FrameSection::solver);
    profile.endFrame();
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::solver), 1.0);
    profile.beginFrame();
    profile.endFrame();
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::engine), 1.0);
    EXPECT_DOUBLE_EQ(profile.milliseconds(FrameSection::solver), 0.0);
}

}  // namespace
}  // namespace pm::platform
