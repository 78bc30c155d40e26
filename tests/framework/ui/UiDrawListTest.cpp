// What the renderer is asked to draw.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiDrawItem.h"

namespace pm::testing {
namespace {

// Four elements are made and the list must hold three, background first, then the panel, then the
// label that is its child. The numbers below multiply a size in canvas units by the canvas scale
// of 0.5 and, for the panel and its label, by the animation's 0.9.
TEST_F(UiFixture, TheDrawListIsInDrawOrderWithPanelAlphaAppliedAndNothingInactive) {
    // Canvas scale 0.5: the helper's positions and sizes are canvas units, half in pixels.
    pointer.setScreenSize(540, 960);
    auto& back = element("back", {540, 960}, {1080, 1920});
    back.getComponent<fw::Image>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& panel = element("panel", {540, 960}, {400, 400});
    panel.getComponent<fw::Image>()->color = {1, 1, 1, 0.8f};
    panel.getComponent<fw::Image>()->fillAmount = 0.25f;
    panel.getComponent<fw::Image>()->shape = fw::ImageShape::RoundedRectangle;
    auto& animated = panel.addComponent<fw::AnimatedPanel>();
    animated.duration = 1.0f;
    auto& label = engine.createObject("label", &panel);
    label.addComponent<fw::UiRect>().sizeDelta = {300, 80};
    auto& text = label.addComponent<fw::Text>();
    text.text = "Level 12";
    text.fontSize = 64.0f;
    text.color = {0, 0, 0, 1};
    text.align = fw::TextAlign::Left;
    // Would be the fourth item if inactive objects were collected.
    element("hidden", {100, 100}, {50, 50}).setActive(false);

    animated.hide();
    step(0.25f);
    step(0.25f);  // halfway out: alpha 0.5, scale 0.9

    std::vector<fw::UiDrawItem> items;
    ui.collectDrawList(items);
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].kind, fw::UiDrawItem::Kind::Image);
    EXPECT_EQ(items[0].object, &back);
    EXPECT_EQ(items[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    // The background is outside the animated panel, so only the canvas scale applies: 1080 * 0.5.
    EXPECT_NEAR(items[0].size.x, 540.0f, 1e-3f);

    EXPECT_EQ(items[1].object, &panel);
    // The image's own alpha times the panel's visibility, 0.4 in all; the image's color field is
    // not what carries the fade.
    EXPECT_NEAR(items[1].color.a, 0.8f * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
    EXPECT_EQ(items[1].shape, fw::ImageShape::RoundedRectangle);
    EXPECT_NEAR(items[1].size.x, 200.0f * 0.9f, 1e-2f);
    // The centre stays at 540 * 0.5 = 270, and half of the shrunken width of 180 is taken off,
    // which gives 180.
    EXPECT_NEAR(items[1].corner.x, 270.0f - 90.0f, 1e-2f);
    // The radius shrinks with the rectangle, from 24 to 10.8, so the corners keep their
    // proportions.
    EXPECT_NEAR(items[1].cornerRadius, 24.0f * 0.5f * 0.9f, 1e-3f);

    EXPECT_EQ(items[2].kind, fw::UiDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "Level 12");
    // The label has no animation of its own: its alpha of 1 is halved by the panel above it.
    EXPECT_NEAR(items[2].color.a, 0.5f, 1e-5f);
    // Text scales like the boxes do, so 64 becomes 28.8 pixels.
    EXPECT_NEAR(items[2].fontPixels, 64.0f * 0.5f * 0.9f, 1e-3f);
    EXPECT_EQ(items[2].align, fw::TextAlign::Left);
    EXPECT_NEAR(items[2].rect().center().x, 270.0f, 1e-2f);
    EXPECT_NEAR(items[2].size.y, 40.0f * 0.9f, 1e-2f);
}

TEST_F(UiFixture, ARotatedElementIsDrawnAsItsUnturnedRectangleAndAnAngle) {
    auto& bar = element("bar", {540, 960}, {400, 20});
    // Pivot at the middle of the left edge, so the bar turns about that point and extends to the
    // right of it.
    bar.getComponent<fw::UiRect>()->pivot = {0, 0.5f};
    bar.transform().setLocalEulerAngles({0, 0, 30});
    std::vector<fw::UiDrawItem> items;
    ui.collectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].rotationDegrees, 30.0f, 1e-3f);
    EXPECT_NEAR(items[0].pivot.x, 0.0f, 1e-6f);
    EXPECT_NEAR(items[0].size.x, 400.0f, 1e-3f);
    // The pivot sits at the anchored position; the corner is half the height below it.
    EXPECT_NEAR(items[0].corner.x, 540.0f, 1e-3f);
    // With the pivot at half the height of 20, the corner is 10 below 960. It is given as if the
    // bar were not turned, since the angle travels separately.
    EXPECT_NEAR(items[0].corner.y, 950.0f, 1e-3f);
}

}  // namespace
}  // namespace pm::testing
