// Showing and hiding animated panels.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/ui/AnimatedPanel.h"

namespace pm::testing {
namespace {

// Puts one 400 by 400 panel in the middle of the canvas. The short duration keeps frame counts
// small, and tests that need another one change it before they call show() or hide().
class AnimatedPanelTest : public UiFixture {
  protected:
    AnimatedPanelTest() {
        fw::SceneObject& o = element("panel", {540, 960}, {400, 400});
        panel = &o.addComponent<fw::AnimatedPanel>();
        panel->duration = 0.25f;
    }
    // Frames of 0.05 scaled seconds: a duration of 0.25 takes five.
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(0.05f);
    }
    fw::AnimatedPanel* panel = nullptr;
};

TEST_F(AnimatedPanelTest, HideFadesAndShrinksThenDeactivates) {
    frames(1);
    ASSERT_FLOAT_EQ(panel->visibility(), 1.0f);
    panel->hide();
    // Tells where the panel is heading, so it turns false at once, while the object stays active
    // until the fade has run out.
    EXPECT_FALSE(panel->shown());
    frames(2);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_GT(panel->visibility(), 0.0f);
    EXPECT_LT(panel->visibility(), 1.0f);
    EXPECT_LT(panel->scaleFactor(), 1.0f);
    // Completes the five frames, and the object is switched off by the last of them.
    frames(3);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(panel->visibility(), 0.0f);
    // A hidden panel rests at this scale rather than at zero.
    EXPECT_FLOAT_EQ(panel->scaleFactor(), fw::AnimatedPanel::kHiddenScale);
}

TEST_F(AnimatedPanelTest, ShowActivatesAtOnceAndGrowsIn) {
    panel->hide();
    frames(5);
    ASSERT_FALSE(panel->sceneObject().activeSelf());

    panel->show();
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_TRUE(panel->shown());
    // The object is active before the first frame of the animation, but still starts from
    // invisible.
    EXPECT_FLOAT_EQ(panel->visibility(), 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(panel->visibility(), 1.0f);
    EXPECT_FLOAT_EQ(panel->scaleFactor(), 1.0f);
    EXPECT_FALSE(panel->animating());
}

TEST_F(AnimatedPanelTest, TheAnimationScalesThePanelAboutItsPivot) {
    panel->hide();
    frames(5);
    panel->show();
    // Halfway the eased scale is 0.9 of 400 pixels, still centred on (540, 960).
    step(0.125f);
    const fw::ScreenRect r = panel->getComponent<fw::UiRect>()->screenRect();
    EXPECT_NEAR(r.size().x, 360.0f, 1e-2f);
    EXPECT_NEAR(r.center().x, 540.0f, 1e-3f);
    // 0.125 of 0.25 seconds is half the duration, and the visibility reads 0.5.
    EXPECT_NEAR(panel->visibility(), 0.5f, 1e-5f);
}

TEST_F(AnimatedPanelTest, AHideDuringAShowTurnsRoundFromWhereItIs) {
    panel->hide();
    frames(5);
    panel->show();
    frames(2);  // 40 % of the way in
    const float reached = panel->visibility();
    panel->hide();
    // Turning round must not jump: hide() by itself leaves the visibility where the show had
    // brought it.
    EXPECT_FLOAT_EQ(panel->visibility(), reached);
    frames(1);
    EXPECT_LT(panel->visibility(), reached);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    // Two frames in made 0.1 of 0.25 seconds, so 0.4; going out takes 0.2 a frame and reaches 0
    // here, not after a full five frames.
    frames(1);  // back out in the two frames it took to come in
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(AnimatedPanelTest, APanelAuthoredInactiveStartsHiddenAndShowsFromNothing) {
    panel->sceneObject().setActive(false);
    // Switching the object off directly counts as hidden, without a call to hide().
    EXPECT_FALSE(panel->shown());
    panel->show();
    EXPECT_FLOAT_EQ(panel->visibility(), 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(panel->visibility(), 1.0f);
}

TEST_F(AnimatedPanelTest, HidingAnInactivePanelOrOneUnderAnInactiveParentLeavesItInactive) {
    panel->sceneObject().setActive(false);
    panel->hide();
    EXPECT_FALSE(panel->sceneObject().activeSelf());

    panel->show();
    frames(5);
    canvas->setActive(false);
    // Under an inactive canvas the hide cannot wait for an animation to play, so the panel has to
    // be off straight after the call.
    panel->hide();
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    // Bringing the canvas back must not bring the panel back with it.
    canvas->setActive(true);
    frames(1);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(AnimatedPanelTest, AShowTakenBackBeforeAnyFrameLeavesThePanelInactive) {
    // An active panel that cannot be seen would still take presses.
    panel->sceneObject().setActive(false);
    panel->show();
    // No frame has run since show(), so the visibility is still 0 and there is nothing to fade;
    // the object must go inactive inside this call.
    panel->hide();
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    frames(5);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(AnimatedPanelTest, AZeroDurationShowsAndHidesAtOnce) {
    // No frame is stepped in this test: both calls have to reach their end state on their own.
    panel->duration = 0.0f;
    panel->hide();
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    panel->show();
    EXPECT_FLOAT_EQ(panel->visibility(), 1.0f);
}

TEST_F(AnimatedPanelTest, TheAnimationRunsOnScaledTime) {
    engine.time().timeScale = 2.0f;
    panel->hide();
    // 0.25 scaled seconds at twice the speed: three real frames of 0.05 s are enough.
    frames(3);
    // Each frame counts for 0.1 scaled seconds: 0.2 after two, and 0.3, past the duration, after
    // the third.
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

}  // namespace
}  // namespace pm::testing
