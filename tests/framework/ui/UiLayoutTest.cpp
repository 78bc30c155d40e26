// Where elements land on the screen: canvas scale, anchors, pivots, scale and nesting.
#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/ui/Slider.h"

namespace pm::testing {
namespace {

using Mode = fw::Canvas::ScreenMatchMode;

// One row of the scale table: a window size in pixels, the blend between the two ratios (0 takes
// the width alone, 1 the height alone) and the scale they must give. The mode comes last and has a
// default, so a row that leaves it out tests the blend.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
    Mode mode = Mode::MatchWidthOrHeight;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The reference size is left at its default, which the 1080 x 1920 row pins down by expecting
// exactly 1. Nothing but the canvas is needed, since scaleFor() is given the screen size.
TEST_P(CanvasScaleTest, BlendsTheWidthAndHeightRatiosInLogSpace) {
    fw::Engine engine;
    auto& c = engine.createObject("canvas").addComponent<fw::Canvas>();
    c.matchWidthOrHeight = GetParam().match;
    c.screenMatchMode = GetParam().mode;
    EXPECT_NEAR(c.scaleFor(GetParam().screen), GetParam().expected, 1e-5f);
}

// The Expand rows take the smaller ratio and must ignore the 0.5 blend. For 540 x 1260 the ratios
// are 0.5 and 0.65625, so the answer is 0.5, where blending would give about 0.573. For 1280 x 720
// they are about 1.185 and 0.375, so the height decides.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{540, 960}, 0.5f, 0.5f},
                                           ScaleCase{{1080, 1920}, 0.5f, 1.0f},
                                           ScaleCase{{2160, 3840}, 0.5f, 2.0f},
                                           // A square window: the geometric mean of 1 and 0.5625.
                                           ScaleCase{{1080, 1080}, 0.5f, 0.75f},
                                           ScaleCase{{1080, 1080}, 0.0f, 1.0f},
                                           ScaleCase{{1080, 1080}, 1.0f, 0.5625f},
                                           // Expanding keeps the whole reference area on a tall
                                           // phone (by the width) and in landscape (by the height).
                                           ScaleCase{{540, 1260}, 0.5f, 0.5f, Mode::Expand},
                                           ScaleCase{{540, 960}, 0.5f, 0.5f, Mode::Expand},
                                           ScaleCase{{1280, 720}, 0.5f, 0.375f, Mode::Expand}));

TEST(CanvasScreen, FollowsTheUiSystemsPointerAndDefaultsToTheWindowSize) {
    fw::Engine engine;
    auto& c = engine.createObject("canvas").addComponent<fw::Canvas>();
    // No UiSystem is provided yet, so the canvas falls back to a 540 x 960 window, half the
    // reference size in both directions.
    EXPECT_EQ(c.screenSize(), glm::vec2(540, 960));
    EXPECT_FLOAT_EQ(c.scale(), 0.5f);

    pm::platform::PointerInput pointer;
    fw::UiSystem ui(engine, pointer);
    // The canvas reaches the pointer's screen size through the engine, so the system has to be
    // provided before the canvas can follow it.
    engine.provide<fw::UiSystem>(&ui);
    EXPECT_EQ(c.screenSize(), glm::vec2(540, 960));  // the pointer knows no screen yet
    pointer.setScreenSize(1080, 1920);
    // The same canvas gives the new size without a frame in between, so the size must not be kept
    // from the earlier calls.
    EXPECT_EQ(c.screenSize(), glm::vec2(1080, 1920));
    EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

class LayoutTest : public UiFixture {
  protected:
    // Adds a bare UiRect under the canvas, or under the given parent. Its defaults are anchors and
    // pivot at the centre, which the tests rely on wherever they set neither.
    fw::UiRect& rect(const char* name, fw::SceneObject* parent = nullptr) {
        return engine.createObject(name, parent ? parent : canvas).addComponent<fw::UiRect>();
    }
    // Compares each edge to a thousandth of a pixel, as scaling and turning leave rounding errors.
    // Screen y grows upwards, so min is the bottom-left corner.
    static void expectRect(const fw::ScreenRect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(r.min.x, min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, max.y, 1e-3f);
    }
};

TEST_F(LayoutTest, CanvasUnitsScaleToTheWindow) {
    pointer.setScreenSize(540, 960);  // canvas scale 0.5
    auto& r = rect("box");
    r.anchoredPosition = {100, 0};
    r.sizeDelta = {200, 100};
    EXPECT_FLOAT_EQ(r.canvasScale(), 0.5f);
    // Anchored at the centre (270, 480), moved 50 px right, 100 x 50 px.
    expectRect(r.screenRect(), {270, 455}, {370, 505});
}

TEST_F(LayoutTest, StretchedAnchorsFollowTheParentWithTheSizeDeltaAsInset) {
    pointer.setScreenSize(540, 960);
    auto& r = rect("fill");
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With the anchors apart, sizeDelta is added to the anchored span in canvas units. At scale
    // 0.5 the width is 540 - 20 = 520 and the height 960 - 40 = 920; the centred pivot splits the
    // inset evenly, giving 10 and 20 px on each side.
    r.sizeDelta = {-40, -80};
    expectRect(r.screenRect(), {10, 20}, {530, 940});
}

TEST_F(LayoutTest, ThePivotPlacesTheElementAndScaleGrowsItAboutThePivot) {
    auto& r = rect("corner");
    r.anchorMin = r.anchorMax = {1, 0};  // bottom-right corner of the screen
    r.pivot = {1, 0};
    r.anchoredPosition = {-20, 30};
    r.sizeDelta = {100, 50};
    // The fixture's screen is 1080 x 1920 at scale 1. The pivot, here the element's own
    // bottom-right corner, lands at (1080 - 20, 0 + 30), and the element reaches left and up from
    // there.
    expectRect(r.screenRect(), {960, 30}, {1060, 80});
    r.transform().setLocalScale({2, 2, 1});
    // The pivot (1060, 30) stays put while the size doubles to 200 x 100, so only the left and top
    // edges move.
    expectRect(r.screenRect(), {860, 30}, {1060, 130});
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentAndInheritItsScale) {
    auto& parent = rect("parent");
    parent.sizeDelta = {400, 200};  // 340..740 by 860..1060
    auto& child = rect("child", &parent.sceneObject());
    child.anchorMin = child.anchorMax = {0, 1};  // the parent's top-left corner
    child.pivot = {0, 1};
    child.sizeDelta = {100, 40};
    expectRect(child.screenRect(), {340, 1020}, {440, 1060});

    // Halving the parent about its centre (540, 960) halves the child's offsets from there too.
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    // Left edge: 340 is 200 left of the centre, so it becomes 540 - 100 = 440. Top edge: 1060 is
    // 100 above, so it becomes 960 + 50 = 1010. The size halves to 50 x 20.
    expectRect(child.screenRect(), {440, 990}, {490, 1010});
}

// The bar is 400 x 20 and turned by 90 degrees about its centre. The first point lies 140 px above
// the centre, within the half length of 200; the second lies 160 px to the right, far beyond the
// half width of 10.
TEST_F(LayoutTest, ARotatedElementIsHitInsideItsTurnedRectangle) {
    auto& bar = element("bar", {540, 960}, {400, 20});
    bar.transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(ui.raycast({540, 1100}), &bar);    // along the turned bar
    EXPECT_EQ(ui.raycast({700, 960}), nullptr);  // where it lay before the turn
    expectRect(bar.getComponent<fw::UiRect>()->screenRect(), {530, 760}, {550, 1160});
}

TEST_F(LayoutTest, AnUnturnedElementIsPlacedExactlyAsTheWorkedOutTurnOfZeroPlacesIt) {
    // A rotation stored with a negative zero is unturned too but takes the way through the angle;
    // both must give the same matrix to the bit, for scales of either sign and a collapsed one.
    const fw::UiFrame screen = fw::UiFrame::screen({1080, 1920});
    // The zero scale matters because products with zero can come out as either 0 or -0, which is
    // where two ways of calculating most easily differ.
    for (const glm::vec3 scale : {glm::vec3(1, 1, 1), glm::vec3(-2.5f, 0.75f, 1), glm::vec3(0, -3, 1)}) {
        auto& plain = rect("plain");
        auto& viaAngle = rect("viaAngle");
        for (fw::UiRect* r : {&plain, &viaAngle}) {
            r->anchoredPosition = {-37.5f, 12.25f};
            r->sizeDelta = {300, 80};
            r->pivot = {0.25f, 0.8f};
            r->transform().setLocalScale(scale);
        }
        // glm's quaternion constructor takes w first, so the negative zero is the x part.
        viaAngle.transform().setLocalRotation(glm::quat(1.0f, -0.0f, 0.0f, 0.0f));
        // If storing the rotation lost the sign, both elements would go the same way and the
        // comparison would prove nothing, so the test stops here.
        ASSERT_TRUE(std::signbit(viaAngle.transform().localRotation().x));
        const glm::mat3 a = screen.child(plain.sceneObject(), 1.0f).toScreen;
        const glm::mat3 b = screen.child(viaAngle.sceneObject(), 1.0f).toScreen;
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                // Comparing the bits tells 0 from -0, which an ordinary float comparison treats as
                // equal.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(a[c][r]), std::bit_cast<std::uint32_t>(b[c][r]))
                    << "scale " << scale.x << "," << scale.y << " at " << c << "," << r;
            }
        }
    }
}

// Without a canvas the element is centred in the 540 x 960 default window, at (270, 480), and not
// in the fixture's 1080 x 1920 screen. Its 100 units are 100 px, hence 50 px to each side.
TEST_F(LayoutTest, AnElementOutsideAnyCanvasIsLaidOutAtScaleOne) {
    auto& r = engine.createObject("loose").addComponent<fw::UiRect>();
    r.sizeDelta = {100, 100};
    EXPECT_FLOAT_EQ(r.canvasScale(), 1.0f);
    EXPECT_EQ(r.canvas(), nullptr);
    expectRect(r.screenRect(), {220, 430}, {320, 530});
}

// One row: the value set, the value kept after clamping, and its place in the range from 0 to 1,
// which both normalizedValue() and the fill image must show.
struct SliderCase {
    float value;
    float expectedValue;
    float expectedFill;
};

class SliderTest : public ::testing::TestWithParam<SliderCase> {};

// The range is 10 to 30, so 12.5 gives (12.5 - 10) / 20 = 0.125, while -5 is held at 10 and 31 at
// 30. No frame runs after setValue(), so the fill must already be up to date when it returns.
TEST_P(SliderTest, ClampsTheValueAndMovesTheFill) {
    fw::Engine engine;
    auto& o = engine.createObject("slider");
    auto& fill = engine.createObject("fill", &o).addComponent<fw::Image>();
    auto& slider = o.addComponent<fw::Slider>();
    slider.minValue = 10.0f;
    slider.maxValue = 30.0f;
    slider.fill = &fill;
    slider.setValue(GetParam().value);
    EXPECT_FLOAT_EQ(slider.value(), GetParam().expectedValue);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), GetParam().expectedFill);
    EXPECT_FLOAT_EQ(fill.fillAmount, GetParam().expectedFill);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderTest,
                         ::testing::Values(SliderCase{20, 20, 0.5f}, SliderCase{10, 10, 0},
                                           SliderCase{30, 30, 1}, SliderCase{-5, 10, 0},
                                           SliderCase{31, 30, 1},
                                           SliderCase{12.5f, 12.5f, 0.125f}));

// With both ends at 3 the value can only be 3, and the usual division would be 0 / 0. The expected
// 0 rules out a NaN reaching the fill. No fill image is set, so setValue() must also cope with a
// null one.
TEST(SliderRange, AnEmptyRangeFillsNothingAndAMissingFillIsFine) {
    fw::Engine engine;
    auto& slider = engine.createObject("slider").addComponent<fw::Slider>();
    slider.minValue = slider.maxValue = 3.0f;
    slider.setValue(7.0f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

}  // namespace
}  // namespace pm::testing
