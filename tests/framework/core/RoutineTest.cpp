/*
 * Checks when coroutines started on a component resume within a frame and what ends them. Stepper
 * logs its own frame calls and its routines' steps into one CallLog, so the order of lines shows
 * the phase in which a wait finished. The fixture runs one frame of zero length and empties the
 * log, so each test starts with first-frame work done and no time accumulated. Delays and physics
 * steps are then measured by adding up small frames under the engine's time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LifecycleRecorder.h"
#include "platform/core/ScopedLogCapture.h"

using namespace pm::framework;
using pm::testing::CallLog;
using Lines = std::vector<std::string>;

namespace {

// Writes its frame-phase calls and each routine step into the log, so tests see where in
// the frame a routine resumed.
class Stepper : public Component {
public:
    explicit Stepper(CallLog& log) : log_(log) {}
    void everyFrame() override { log_.add("frame"); }
    void afterEveryFrame() override { log_.add("after"); }

    Routine waitsFrame() {
        // Logged inside startRoutine(), which runs the body up to its first wait.
        log_.add("start");
        co_await waitFrame();
        log_.add("resumed");
    }
    Routine waitsEnd() {
        co_await waitEndOfFrame();
        log_.add("end-of-frame");
    }
    Routine waitsPhysics() {
        co_await waitPhysicsStep();
        log_.add("after-physics");
    }
    Routine waitsSeconds(float s) {
        co_await waitSeconds(s);
        log_.add("seconds");
    }
    Routine loops() {
        // Has no end of its own, so a test must stop it through its handle or by deactivating or
        // destroying the owner.
        for (;;) {
            co_await waitFrame();
            log_.add("tick");
        }
    }
    Routine noWait() {
        log_.add("ran");
        // Without a co_ keyword in the body this would be an ordinary function that returns no
        // Routine.
        co_return;
    }

private:
    CallLog& log_;
};

class PhysicsMarker : public Component {
public:
    explicit PhysicsMarker(CallLog& log) : log_(log) {}
    void everyPhysicsStep() override { log_.add("physics"); }

private:
    CallLog& log_;
};

struct RoutineFixture : ::testing::Test {
    // Member order matters: the engine is built after the log and destroyed before it, and object
    // and stepper are initialised from the members above them.
    CallLog log;
    Engine engine;
    SceneObject& object = engine.createObject("o");
    Stepper& stepper = object.addComponent<Stepper>(log);

    void SetUp() override {
        engine.frame(0.0f);  // first-frame calls done
        log.take();
    }
};

}  // namespace

TEST_F(RoutineFixture, FrameWaitResumesNextFrameAfterEveryFrameCalls) {
    stepper.startRoutine(stepper.waitsFrame());
    EXPECT_EQ(log.take(), (Lines{"start"}));
    engine.frame(0.0f);
    EXPECT_EQ(log.take(), (Lines{"frame", "resumed", "after"}));
}

TEST_F(RoutineFixture, EndOfFrameWaitResumesAfterAfterEveryFrame) {
    stepper.startRoutine(stepper.waitsEnd());
    engine.frame(0.0f);
    EXPECT_EQ(log.take(), (Lines{"frame", "after", "end-of-frame"}));
}

TEST_F(RoutineFixture, PhysicsWaitResumesRightAfterTheStep) {
    object.addComponent<PhysicsMarker>(log);
    engine.frame(0.0f);
    log.take();
    stepper.startRoutine(stepper.waitsPhysics());
    engine.frame(0.01f);  // no step yet
    EXPECT_EQ(log.take(), (Lines{"frame", "after"}));
    engine.frame(0.01f);
    // The second 0.01 s completes a 0.02 s step. The routine resumes straight after that step,
    // ahead of the same frame's everyFrame calls.
    EXPECT_EQ(log.take(), (Lines{"physics", "after-physics", "frame", "after"}));
}

TEST_F(RoutineFixture, SecondsWaitRunsOnScaledTimeSoScaleTwoHalvesIt) {
    engine.time().timeScale = 2.0f;
    stepper.startRoutine(stepper.waitsSeconds(1.0f));
    int frames = 0;
    // The frame limit keeps the test from hanging if the wait does not finish; it would then fail
    // on the count.
    while (std::find(log.lines.begin(), log.lines.end(), "seconds") == log.lines.end() && frames < 1000) {
        engine.frame(0.01f);
        ++frames;
    }
    // Each frame adds 0.01 * 2 = 0.02 scaled seconds, so one scaled second takes 50 frames.
    EXPECT_EQ(frames, 50);  // 0.5 s of real time
}

TEST_F(RoutineFixture, FirstStepWithoutWaitFinishesInsideStart) {
    RoutineHandle h = stepper.startRoutine(stepper.noWait());
    EXPECT_EQ(log.take(), (Lines{"ran"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineFixture, StopThroughHandleEndsIt) {
    RoutineHandle h = stepper.startRoutine(stepper.loops());
    engine.frame(0.0f);
    EXPECT_EQ(log.take(), (Lines{"frame", "tick", "after"}));
    h.stop();
    h.stop();  // stopping an ended routine does nothing
    engine.frame(0.0f);
    EXPECT_EQ(log.take(), (Lines{"frame", "after"}));
}

TEST_F(RoutineFixture, DeactivatingTheOwnerEndsItButDisablingDoesNot) {
    RoutineHandle h = stepper.startRoutine(stepper.loops());
    stepper.setEnabled(false);
    engine.frame(0.0f);
    // The disabled component loses its own "frame" and "after" calls while its routine still
    // ticks.
    EXPECT_EQ(log.take(), (Lines{"tick"}));
    stepper.setEnabled(true);
    object.setActive(false);
    EXPECT_FALSE(h.running());
    object.setActive(true);
    engine.frame(0.0f);
    // Switching the object on again brings back the frame calls but does not restart the routine.
    EXPECT_EQ(log.take(), (Lines{"frame", "after"}));
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectRunsNothingAndWarns) {
    SceneObject& child = engine.createObject("child");
    Stepper& inChild = child.addComponent<Stepper>(log);
    // Placed under the fixture's object so that the child can be made inactive by its own flag or
    // by its parent's, the two cases below.
    child.setParent(&object);
    engine.frame(0.0f);
    log.take();
    struct Case {
        const char* name;
        std::function<void()> switchOff;
        std::function<void()> switchOn;
        std::string warning;
    };
    const Case cases[] = {
        {"own flag", [&] { child.setActive(false); }, [&] { child.setActive(true); },
         "Routine not started: \"child\" is inactive"},
        {"parent's flag", [&] { object.setActive(false); }, [&] { object.setActive(true); },
         "Routine not started: \"child\" is inactive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.switchOff();
        pm::platform::ScopedLogCapture capture;
        RoutineHandle h = inChild.startRoutine(inChild.loops());
        EXPECT_FALSE(h.running());
        EXPECT_EQ(capture.texts(pm::platform::LogLevel::warning), (Lines{c.warning}));
        // A delay of zero would be due in the very next frame, so a call wrongly accepted here
        // would show up as "invoked" below.
        inChild.invokeAfter(0.0f, [&] { log.add("invoked"); });
        // Switching the object on and off again must find nothing left to end.
        c.switchOn();
        engine.frame(0.1f);
        c.switchOff();
        c.switchOn();
        engine.frame(0.1f);
        const Lines lines = log.take();
        // Both steppers write frame lines again once switched on, so the test counts particular
        // words instead of expecting an empty log.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "tick"), 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "invoked"), 0);
        EXPECT_EQ(engine.routines().waitingCount(), 0u);
    }
}

TEST_F(RoutineFixture, DestroyingTheOwnerEndsIt) {
    RoutineHandle h = stepper.startRoutine(stepper.loops());
    engine.destroy(object);
    engine.frame(0.0f);
    // The handle may still be asked after its owner is gone, and it reports the routine as ended.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(engine.routines().waitingCount(), 0u);
}

TEST_F(RoutineFixture, InvokeAfterIsADelayedCallInScaledTime) {
    int calls = 0;
    stepper.invokeAfter(0.05f, [&] { ++calls; });
    // Four frames add up to 0.04 s, short of the 0.05 s delay; the fifth reaches it. The ten
    // frames after that show that the call is not repeated.
    for (int i = 0; i < 4; ++i) engine.frame(0.01f);
    EXPECT_EQ(calls, 0);
    engine.frame(0.01f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 10; ++i) engine.frame(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineFixture, FixedStepComesFromAnAccumulatorOfScaledTime) {
    object.addComponent<PhysicsMarker>(log);
    engine.frame(0.0f);
    log.take();
    engine.time().timeScale = 2.0f;
    engine.frame(0.05f);  // 0.1 scaled seconds: five steps
    // A single frame() call runs all five steps of 0.02 s, so a long or sped-up frame does not
    // lose physics time.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "physics"), 5);
}
