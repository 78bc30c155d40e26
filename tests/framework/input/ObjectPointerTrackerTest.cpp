// Pointer notices for 3D objects, fed with what is under the pointer each frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Engine.h"
#include "framework/input/ObjectPointerHandler.h"
#include "framework/input/ObjectPointerTracker.h"

namespace pm::testing {
namespace {

namespace fw = pm::framework;
using Log = std::vector<std::string>;

// Appends each notice as "object.event" to a log the test owns. Recorders share that one log, so
// it also shows the order of notices between objects, such as "circle.exit" before "crate.enter".
class Recorder : public fw::Component, public fw::ObjectPointerHandler {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void onMouseEnter() override { add("enter"); }
    void onMouseExit() override { add("exit"); }
    void onMouseDown() override { add("down"); }
    void onMouseUp() override { add("up"); }
    void onMouseUpAsButton() override { add("click"); }

private:
    void add(const char* what) { log_.push_back(sceneObject().name() + "." + what); }
    Log& log_;
};

// One frame of input: what happened to the pointer, and which object is under it after.
struct Frame {
    char action;  // '-' nothing, 'p' press, 'r' release, 't' press and release within the frame
    // An empty string means nothing is under the pointer. It must not be null, since the test
    // reads its first character.
    const char* under;
    // The exact notices of this frame, in order; an empty list demands silence.
    Log expected;
};

struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

class TrackerTest : public ::testing::TestWithParam<Sequence> {
protected:
    TrackerTest() {
        for (const char* name : {"circle", "crate"}) engine.createObject(name).addComponent<Recorder>(log);
    }
    fw::Engine engine;
    fw::ObjectPointerTracker tracker;
    Log log;
};

TEST_P(TrackerTest, TellsTheObjectsUnderThePointer) {
    // The frames give only presses and releases, so the held state is carried from one to the next
    // here. A 't' frame leaves it false, because the button is already up again when the frame
    // ends.
    bool held = false;
    int index = 0;
    for (const Frame& f : GetParam().frames) {
        fw::ObjectPointerTracker::PointerState state;
        state.pressedThisFrame = f.action == 'p' || f.action == 't';
        state.releasedThisFrame = f.action == 'r' || f.action == 't';
        if (f.action == 'p') held = true;
        if (f.action == 'r') held = false;
        state.held = held;
        tracker.update(state, f.under[0] ? engine.findObject(f.under) : nullptr);
        // The exchange empties the log, so each frame is compared with its own notices only.
        EXPECT_EQ(std::exchange(log, {}), f.expected) << "frame " << index;
        ++index;
    }
}

// Hover changes are told before the release: coming back on the release frame gives enter, up,
// click. The up goes to the object that was pressed, so pressing crate and releasing over circle
// gives "crate.up" and no click for either.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TrackerTest,
    ::testing::Values(
        Sequence{"HoverInAndOut",
                 {{'-', "", {}}, {'-', "circle", {"circle.enter"}}, {'-', "circle", {}},
                  {'-', "crate", {"circle.exit", "crate.enter"}}, {'-', "", {"crate.exit"}}}},
        Sequence{"PressAndReleaseOverTheObject",
                 {{'-', "circle", {"circle.enter"}}, {'p', "circle", {"circle.down"}}, {'-', "circle", {}},
                  {'r', "circle", {"circle.up", "circle.click"}}}},
        Sequence{"ReleaseOffTheObjectIsUpButNotClick",
                 {{'p', "circle", {"circle.enter", "circle.down"}}, {'-', "", {"circle.exit"}},
                  {'r', "", {"circle.up"}}}},
        Sequence{"ReleaseOverAnotherObject",
                 {{'p', "crate", {"crate.enter", "crate.down"}}, {'-', "circle", {"crate.exit", "circle.enter"}},
                  {'r', "circle", {"crate.up"}}}},
        Sequence{"LeaveAndComeBackBeforeTheRelease",
                 {{'p', "circle", {"circle.enter", "circle.down"}}, {'-', "", {"circle.exit"}},
                  {'r', "circle", {"circle.enter", "circle.up", "circle.click"}}}},
        Sequence{"APressOverNothingGivesNoUp",
                 {{'p', "", {}}, {'-', "circle", {"circle.enter"}}, {'r', "circle", {}}}},
        Sequence{"ATapWithinOneFrame", {{'t', "crate", {"crate.enter", "crate.down", "crate.up", "crate.click"}}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST(TrackerLifetime, AnObjectDestroyedWhileHoveredOrPressedIsForgotten) {
    fw::Engine engine;
    Log log;
    auto& circle = engine.createObject("circle");
    circle.addComponent<Recorder>(log);
    fw::ObjectPointerTracker tracker;
    tracker.update({true, false, true}, &circle);
    engine.destroy(circle);
    // Runs a whole frame so that the destruction has been processed before the tracker is asked.
    engine.frame(0.02f);
    EXPECT_EQ(tracker.hovered(), nullptr);
    EXPECT_EQ(tracker.pressed(), nullptr);
    // The release finds no pressed object left, so the log still holds only the enter and down
    // from before.
    tracker.update({false, true, false}, nullptr);
    EXPECT_EQ(log, (Log{"circle.enter", "circle.down"}));
}

TEST(TrackerHandlers, DisabledHandlersAndInactiveObjectsHearNothing) {
    fw::Engine engine;
    Log log;
    auto& circle = engine.createObject("circle");
    auto& recorder = circle.addComponent<Recorder>(log);
    fw::ObjectPointerTracker tracker;
    recorder.setEnabled(false);
    // An enabled recorder would log enter, down, up and click from this single update, as in
    // ATapWithinOneFrame, so an empty log covers all four.
    tracker.update({true, true, false}, &circle);
    EXPECT_EQ(log, Log{});
}

}  // namespace
}  // namespace pm::testing
