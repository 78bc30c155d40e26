/*
 * Pins down the per-frame contract of PointerInput: beginFrame clears the pressed and released
 * flags, while held state and touch count carry over. The tests feed in mouse-style events,
 * fingers with ids, and keys, then read the resulting state back. Order matters, because an event
 * raises its flag in the frame opened by the latest beginFrame, and the next beginFrame wipes it.
 */
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>

namespace pm::platform {
namespace {

TEST(PointerInputTest, PressAndReleaseWithinOneFrameAreBothSeen) {
    PointerInput input;
    input.beginFrame();
    input.press(10, 20);
    input.moveTo(30, 40);
    input.release(50, 60);

    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_TRUE(input.releasedThisFrame());
    // The flags record that both events happened, whereas held() gives the state after the last
    // one.
    EXPECT_FALSE(input.held());
    EXPECT_EQ(input.position(), glm::vec2(50, 60));

    input.beginFrame();
    EXPECT_FALSE(input.pressedThisFrame());
    EXPECT_FALSE(input.releasedThisFrame());
}

TEST(PointerInputTest, FlagsLastOneFrameWhileHeldPersists) {
    PointerInput input;
    input.beginFrame();
    input.press(1, 2);
    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_TRUE(input.held());

    input.beginFrame();
    input.moveTo(5, 6);
    EXPECT_FALSE(input.pressedThisFrame());
    EXPECT_TRUE(input.held());
    EXPECT_EQ(input.position(), glm::vec2(5, 6));

    input.beginFrame();
    input.release(7, 8);
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_FALSE(input.held());
}

TEST(PointerInputTest, ReleaseThenPressInOneFrameEndsHeld) {
    PointerInput input;
    input.press(1, 1);
    // Wipes the flag of the first press, so the pressedThisFrame() seen below can only come from
    // the second one.
    input.beginFrame();
    input.release(1, 1);
    input.press(9, 9);
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_TRUE(input.held());
    // The position follows the latest event, here the new press and not the release before it.
    EXPECT_EQ(input.position(), glm::vec2(9, 9));
}

TEST(PointerInputTest, HoveringMouseMovesPointerButRaisesNothing) {
    PointerInput input;
    input.beginFrame();
    input.moveTo(100, 200);
    EXPECT_EQ(input.position(), glm::vec2(100, 200));
    EXPECT_FALSE(input.held());
    EXPECT_FALSE(input.pressedThisFrame());
    EXPECT_FALSE(input.releasedThisFrame());
}

TEST(PointerInputTest, FirstFingerIsPrimaryAndOthersOnlyCount) {
    PointerInput input;
    input.beginFrame();
    // The first finger down takes over the pointer; the second raises the touch count and leaves
    // the position at 10, 10.
    input.pointerDown(7, {10, 10});
    input.pointerDown(8, {90, 90});
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.position(), glm::vec2(10, 10));

    input.beginFrame();
    input.pointerMove(8, {80, 80});
    EXPECT_EQ(input.position(), glm::vec2(10, 10)) << "a second finger must not steal the pointer";
    // Lifting a finger that is not the primary one lowers the count from 2 to 1 but neither
    // releases nor ends the hold.
    input.pointerUp(8, {80, 80});
    EXPECT_FALSE(input.releasedThisFrame());
    EXPECT_TRUE(input.held());
    EXPECT_EQ(input.touchCount(), 1);

    // Only lifting the primary finger, id 7, ends the hold and raises the release flag.
    input.pointerUp(7, {12, 12});
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_FALSE(input.held());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(PointerInputTest, MouseCountsNoTouchesAndStrayUpsAreIgnored) {
    PointerInput input;
    input.press(1, 1);
    EXPECT_EQ(input.touchCount(), 0);
    input.beginFrame();
    input.pointerUp(42, {3, 3});  // a finger that never went down
    EXPECT_FALSE(input.releasedThisFrame());
    // The hold belongs to the mouse press, so an up event for an unknown finger id must not end
    // it.
    EXPECT_TRUE(input.held());
}

TEST(PointerInputTest, RepeatedDownOfTheSameFingerCountsOnce) {
    PointerInput input;
    input.pointerDown(3, {0, 0});
    // Fingers are tracked by id, so a repeated down adds nothing and a single up brings the count
    // back to 0.
    input.pointerDown(3, {0, 0});
    EXPECT_EQ(input.touchCount(), 1);
    input.pointerUp(3, {0, 0});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(PointerInputTest, ReleaseAllEndsADragWithARelease) {
    PointerInput input;
    input.pointerDown(1, {5, 5});
    input.pointerDown(2, {6, 6});
    input.keyDown(Key::space);
    // Starts a new frame with everything already down, so the release flag can only come from
    // releaseAll.
    input.beginFrame();
    input.releaseAll();
    EXPECT_TRUE(input.releasedThisFrame());
    EXPECT_FALSE(input.held());
    EXPECT_EQ(input.touchCount(), 0);
    // Keys are let go together with the pointer and the fingers.
    EXPECT_FALSE(input.keyHeld(Key::space));
}

TEST(PointerInputTest, KeyPressIsOncePerHoldDespiteRepeats) {
    PointerInput input;
    input.beginFrame();
    input.keyDown(Key::space);
    EXPECT_TRUE(input.keyPressedThisFrame(Key::space));
    EXPECT_FALSE(input.keyPressedThisFrame(Key::escape));

    input.beginFrame();
    input.keyDown(Key::space);  // auto-repeat
    // A press needs the key to have been up before; a down event for a key already held only keeps
    // it held.
    EXPECT_FALSE(input.keyPressedThisFrame(Key::space));
    EXPECT_TRUE(input.keyHeld(Key::space));

    // Without this key-up the next keyDown would count as one more repeat and raise no press.
    input.keyUp(Key::space);
    input.beginFrame();
    input.keyDown(Key::space);
    EXPECT_TRUE(input.keyPressedThisFrame(Key::space));
}

}  // namespace
}  // namespace pm::platform
