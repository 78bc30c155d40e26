// Which element hears which pointer event, and when.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/ui/AnimatedPanel.h"
#include "framework/ui/Button.h"

namespace pm::testing {
namespace {

using Log = std::vector<std::string>;
using fw::UiPointerEvent;

// A 400 x 400 pad centred on the screen: it spans 340..740 by 760..1160.
constexpr glm::vec2 kCentre{540.0f, 960.0f};

// One gesture that starts with a press at the pad's centre, and the complete log it must leave, in
// order. Begin and drag entries carry the movement they report in pixels.
struct Gesture {
    const char* name;
    std::vector<glm::vec2> moves;  // offsets from the centre while held, one frame each
    glm::vec2 releaseAt;           // offset from the centre
    Log expected;
};

class GestureTest : public UiFixture, public ::testing::WithParamInterface<Gesture> {};

// The pad is recorded with the default kinds, which leave out enter and exit, so the expected logs
// hold presses, clicks and drags only.
TEST_P(GestureTest, DeliversTheGestureToThePressedElement) {
    const Gesture& g = GetParam();
    record(element("pad", kCentre, {400, 400}));
    press(kCentre);
    for (glm::vec2 m : g.moves) moveTo(kCentre + m);
    release(kCentre + g.releaseAt);
    EXPECT_EQ(take(), g.expected);
}

// A drag starts once the pointer is more than 10 px from the press: {6, 8} is exactly 10 px away
// and still clicks. Begin and the first drag come in the same frame with the same movement. A
// frame without movement, such as the second {12, 0}, adds no entry, and the next step counts from
// there: 20 - 12 = 8. Once a drag has begun there is no click, even if the release is over the
// pad, and the end comes before the up.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(
        Gesture{"TapInPlace", {}, {0, 0}, {"pad.down", "pad.up", "pad.click"}},
        Gesture{"FivePixelsIsNoDrag", {{5, 0}}, {5, 0}, {"pad.down", "pad.up", "pad.click"}},
        Gesture{"TenPixelsIsNotMoreThanTheThreshold",
                {{6, 8}},
                {6, 8},
                {"pad.down", "pad.up", "pad.click"}},
        Gesture{"ThirtyPixelsDrags",
                {{30, 0}},
                {30, 0},
                {"pad.down", "pad.begin(30,0)", "pad.drag(30,0)", "pad.end", "pad.up"}},
        // The steps below the threshold are not lost: the first drag step counts from the press.
        Gesture{"SmallStepsAddUp",
                {{4, 0}, {8, 0}, {12, 0}, {12, 0}, {20, -3}},
                {20, -3},
                {"pad.down", "pad.begin(12,0)", "pad.drag(12,0)", "pad.drag(8,-3)", "pad.end",
                 "pad.up"}},
        Gesture{"MovementInTheReleaseFrameIsADragStep",
                {{0, 30}},
                {0, 45},
                {"pad.down", "pad.begin(0,30)", "pad.drag(0,30)", "pad.drag(0,15)", "pad.end",
                 "pad.up"}},
        Gesture{"ReleaseOffTheElementAfterADrag",
                {{0, 300}},
                {0, 300},
                {"pad.down", "pad.begin(0,300)", "pad.drag(0,300)", "pad.end", "pad.up"}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ReleasingElsewhereWithoutADragGivesUpButNoClick) {
    // A button takes no drags, so moving away does not start one.
    auto& b = element("button", kCentre, {400, 400});
    b.addComponent<fw::Button>();
    // The recorder is limited to these kinds because one that also took drags would make the
    // button draggable, and the long move would begin a drag.
    record(b, UiPointerEvent::Down | UiPointerEvent::Up | UiPointerEvent::Click);
    press(kCentre);
    moveTo({100, 100});
    release({100, 100});
    // The up goes to the element that took the press, though the pointer is far outside its
    // 340..740 by now; only the click depends on where the release happens.
    EXPECT_EQ(take(), (Log{"button.down", "button.up"}));
}

TEST_F(UiFixture, APressAndReleaseWithinOneFrameIsATap) {
    record(element("pad", kCentre, {400, 400}));
    // The pointer is driven directly so that press and release both happen before the single
    // step(). The system must deliver both from one update, although the pointer is already up
    // when it looks.
    pointer.press(kCentre.x, kCentre.y);
    pointer.release(kCentre.x, kCentre.y);
    step();
    EXPECT_EQ(take(), (Log{"pad.down", "pad.up", "pad.click"}));
}

// Handlers are chosen at the press. Nothing lay under the pointer then, so the long move onto the
// pad neither presses it nor begins a drag.
TEST_F(UiFixture, APressThatBeganOutsideGivesNothingWhenReleasedOnTheElement) {
    record(element("pad", kCentre, {400, 400}));
    press({100, 100});
    moveTo(kCentre);
    release(kCentre);
    EXPECT_EQ(take(), Log{});
}

TEST_F(UiFixture, ClickNeedsTheReleaseOverTheSameElement) {
    // Without the drag kinds, the 500 px from left to right stay a plain press and the missing
    // click is due to the release position alone.
    const auto pressKinds = UiPointerEvent::Down | UiPointerEvent::Up | UiPointerEvent::Click;
    record(element("left", {300, 960}, {200, 200}), pressKinds);
    record(element("right", {800, 960}, {200, 200}), pressKinds);
    auto& button = element("button", {540, 300}, {200, 200});
    button.addComponent<fw::Button>();
    int clicks = 0;
    struct Counter {
        int* n;
        void hit() { ++*n; }
    } counter{&clicks};
    // The binding holds a pointer to the local counter, so the counter has to exist for as long as
    // the button can be clicked in this test.
    button.getComponent<fw::Button>()->onClick.add<&Counter::hit>(&counter);

    press({300, 960});
    release({800, 960});
    // The element under the release hears nothing at all, neither an up nor a click.
    EXPECT_EQ(take(), (Log{"left.down", "left.up"}));

    tap({540, 300});
    EXPECT_EQ(clicks, 1);
    // A button that is not interactable still lies under the tap but must not raise onClick, so
    // the count stays at 1.
    button.getComponent<fw::Button>()->interactable = false;
    tap({540, 300});
    EXPECT_EQ(clicks, 1);
}

// Across, back spans 340..740, front 440..840 and child 640..740. The taps at x 390, 540 and 690
// therefore lie over one, two and all three of them, and each time only the top one may answer.
TEST_F(UiFixture, TheTopMostElementWins) {
    // Later siblings are drawn over earlier ones; children over their parents.
    record(element("back", kCentre, {400, 400}));
    auto& front = element("front", kCentre + glm::vec2(100, 0), {400, 400});
    record(front);
    record(element("child", kCentre + glm::vec2(150, 0), {100, 100}, &front));

    tap(kCentre - glm::vec2(150, 0));
    EXPECT_EQ(take(), (Log{"back.down", "back.up", "back.click"}));
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"front.down", "front.up", "front.click"}));
    tap(kCentre + glm::vec2(150, 0));
    EXPECT_EQ(take(), (Log{"child.down", "child.up", "child.click"}));
}

// First wins with order 5 against 1, although its canvas comes earlier in the scene. Lowering it
// to 0 must hand the next tap to second, so the order has to be read anew and not kept from the
// first tap.
TEST_F(UiFixture, AHigherSortOrderCanvasIsOnTopWhateverTheSceneOrder) {
    canvas->getComponent<fw::Canvas>()->sortOrder = 5;
    record(element("first", kCentre, {400, 400}));
    fw::SceneObject& second = engine.createObject("second canvas");
    second.addComponent<fw::Canvas>().sortOrder = 1;
    record(element("second", kCentre, {400, 400}, nullptr));
    // The element is made first and moved afterwards, so it must be sorted by the canvas it is
    // under at the time of the tap.
    engine.findObject("second")->setParent(&second);

    tap(kCentre);
    EXPECT_EQ(take(), (Log{"first.down", "first.up", "first.click"}));
    canvas->getComponent<fw::Canvas>()->sortOrder = 0;
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"second.down", "second.up", "second.click"}));
}

TEST_F(UiFixture, AnElementWithoutAHandlerPassesEventsToItsNearestAncestorThatTakesThem) {
    auto& button = element("button", kCentre, {400, 400});
    record(button, UiPointerEvent::Down | UiPointerEvent::Up | UiPointerEvent::Click);
    // The raycast hits the icon, and the search for a handler climbs from there to the button.
    // Press and release both end at the button, so it counts as a click on one element.
    element("icon", kCentre, {100, 100}, &button);  // an image over the button, no handler
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"button.down", "button.up", "button.click"}));
}

// The handler is looked up separately for each kind, so one gesture can have two receivers. The 40
// px move passes the threshold and the release is still over the button, whose half width is 100,
// so it is the drag alone that prevents the click. The panel's end comes before the button's up.
TEST_F(UiFixture, EachKindGoesToTheNearestElementThatTakesIt) {
    // A button on a draggable panel: the press belongs to the button, the drag to the panel,
    // and a drag means the button is not clicked.
    auto& panel = element("panel", kCentre, {800, 800});
    record(panel, UiPointerEvent::BeginDrag | UiPointerEvent::Drag | UiPointerEvent::EndDrag);
    auto& button = element("button", kCentre, {200, 200}, &panel);
    record(button, UiPointerEvent::Down | UiPointerEvent::Up | UiPointerEvent::Click);

    press(kCentre);
    moveTo(kCentre + glm::vec2(40, 0));
    release(kCentre + glm::vec2(40, 0));
    EXPECT_EQ(take(), (Log{"button.down", "panel.begin(40,0)", "panel.drag(40,0)", "panel.end",
                           "button.up"}));
}

// Three ways to take an element out of the raycast are tried in turn: the target flag, the image's
// enabled state and the object's active state. Each is undone before the next, so every tap tests
// one alone. The tap must go through to the element behind and not get lost.
TEST_F(UiFixture, ElementsThatAreNotTargetsTakeNoEvents) {
    record(element("back", kCentre, {400, 400}));
    auto& front = element("front", kCentre, {400, 400});
    record(front);

    front.getComponent<fw::Image>()->raycastTarget = false;
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"back.down", "back.up", "back.click"}));

    front.getComponent<fw::Image>()->raycastTarget = true;
    front.getComponent<fw::Image>()->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"back.down", "back.up", "back.click"}));

    front.getComponent<fw::Image>()->setEnabled(true);
    front.setActive(false);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"back.down", "back.up", "back.click"}));
}

TEST_F(UiFixture, AHiddenPanelTakesNoEvents) {
    record(element("back", kCentre, {400, 400}));
    auto& panel = element("panel", kCentre, {400, 400});
    auto& animated = panel.addComponent<fw::AnimatedPanel>();
    animated.duration = 0.1f;
    record(panel);

    animated.hide();
    // Enough frames for the hiding animation to end; the object is deactivated as a result of it.
    for (int i = 0; i < 10; ++i) step();
    ASSERT_FALSE(panel.activeSelf());
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"back.down", "back.up", "back.click"}));

    // Showing makes the panel a target again at once: the tap follows without waiting for the
    // animation.
    animated.show();
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"panel.down", "panel.up", "panel.click"}));
}

// Entering reports the inner element first and then its parent, as the pointer is inside both. At
// 150 px from the centre it has left inner, whose half width is 50, but not outer, whose half
// width is 200. So only inner exits, and outer is not entered a second time.
TEST_F(UiFixture, EnterAndExitFollowTheHoveredElementAndItsParents) {
    auto& outer = element("outer", kCentre, {400, 400});
    record(outer, UiPointerEvent::Enter | UiPointerEvent::Exit);
    record(element("inner", kCentre, {100, 100}, &outer),
           UiPointerEvent::Enter | UiPointerEvent::Exit);

    moveTo({100, 100});
    EXPECT_EQ(take(), Log{});
    moveTo(kCentre);
    EXPECT_EQ(take(), (Log{"inner.enter", "outer.enter"}));
    moveTo(kCentre + glm::vec2(10, 10));
    EXPECT_EQ(take(), Log{});
    moveTo(kCentre + glm::vec2(150, 0));
    EXPECT_EQ(take(), Log{"inner.exit"});
    moveTo({100, 100});
    EXPECT_EQ(take(), Log{"outer.exit"});
}

TEST_F(UiFixture, ATouchEntersBeforeItPresses) {
    auto& pad = element("pad", kCentre, {400, 400});
    record(pad, fw::kAllUiPointerEvents);
    // Parks the pointer off the pad, so that the tap itself brings it there and has to cause the
    // enter. It ends over the pad, hence no exit.
    moveTo({100, 100});
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"pad.enter", "pad.down", "pad.up", "pad.click"}));
}

// The pad has no recorder: being a raycast target is enough to count as UI, whether or not
// anything handles the events.
TEST_F(UiFixture, PointerOverUiFollowsRaycastTargets) {
    element("pad", kCentre, {400, 400});
    moveTo(kCentre);
    EXPECT_TRUE(ui.pointerOverUi());
    EXPECT_EQ(ui.raycast(kCentre), engine.findObject("pad"));
    moveTo({50, 50});
    EXPECT_FALSE(ui.pointerOverUi());
    EXPECT_EQ(ui.raycast({50, 50}), nullptr);
}

TEST_F(UiFixture, AnElementDestroyedDuringThePressHearsNothingMore) {
    auto& pad = element("pad", kCentre, {400, 400});
    record(pad);
    press(kCentre);
    moveTo(kCentre + glm::vec2(30, 0));
    // The pad goes in the middle of a drag, while it is both the pressed and the dragged element.
    // The later frames must not reach it, so the log ends without an end or an up.
    engine.destroy(pad);
    step();
    moveTo(kCentre + glm::vec2(60, 0));
    release(kCentre + glm::vec2(60, 0));
    EXPECT_EQ(take(), (Log{"pad.down", "pad.begin(30,0)", "pad.drag(30,0)"}));
}

TEST_F(UiFixture, AHandlerThatHidesItsElementOnDownStillEndsItsGesture) {
    // The level-complete flow deactivates the touch area from a handler; the gesture must
    // not be left open or reach the element once it is inactive.
    struct HideOnDown : fw::Component, fw::UiPointerHandler {
        void onPointerDown(const fw::PointerEventData&) override { sceneObject().setActive(false); }
    };
    auto& pad = element("pad", kCentre, {400, 400});
    pad.addComponent<HideOnDown>();
    record(pad);
    press(kCentre);
    release(kCentre);
    // Not even the down is logged: the object has already become inactive before the recorder's
    // turn.
    EXPECT_EQ(take(), Log{});
    pad.setActive(true);
    // With the hiding handler disabled, a second tap must run its full course, which it would not
    // do if the first gesture were still open.
    pad.getComponent<HideOnDown>()->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"pad.down", "pad.up", "pad.click"}));
}

}  // namespace
}  // namespace pm::testing
