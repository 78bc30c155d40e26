// The one frame function: how a run ends (frame limit, the player, a failing frame, a
// screenshot) and what each frame hands the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameLoop.h"
#include "framework/core/Component.h"
#include "framework/core/Engine.h"
#include "framework/input/InputSystem.h"
#include "framework/render/RenderSystem.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace fw = pm::framework;
using pm::app::GameLoop;
using pm::app::LoopSettings;

namespace {

// The delta is stored before the throw check, so a frame that throws still counts: with
// throwAtFrame = 2, deltas ends up holding two entries.
struct Probe : fw::Component {
    int quits = 0;
    // Counted from 1, because the check compares it with the size after the push. The default -1
    // matches no size, so such a probe doesn't throw.
    int throwAtFrame = -1;
    std::vector<float> deltas;
    void everyFrame() override {
        deltas.push_back(engine().time().unscaledDeltaTime);
        if (static_cast<int>(deltas.size()) == throwAtFrame)
            throw std::runtime_error("broken frame");
    }
    void onQuit() override { ++quits; }
};

// Ends a run through the player's side of the loop: beforeFrame counts, and finished turns true
// once the count reaches finishAfter. With finishAfter = 3 the third call makes it true, and it
// stays true after that.
struct FinishingPlayer : pm::app::LoopPlayer {
    int finishAfter = 0;
    int code = 0;
    int frames = 0;
    void beforeFrame(float) override { ++frames; }
    bool finished() const override { return frames >= finishAfter; }
    int exitCode() const override { return code; }
};

// Runs the given code and returns the text of what it logged at error level; other levels are
// dropped. The sink writes into a local vector by reference, so it has to be removed before this
// function returns.
std::vector<std::string> errorsWhile(const std::function<void()>& run) {
    std::vector<std::string> errors;
    auto& log = pm::platform::log();
    const auto id = log.addSink([&](pm::platform::LogLevel level, std::string_view text) {
        if (level == pm::platform::LogLevel::error) errors.emplace_back(text);
    });
    // The errors are expected here, so they are kept off the test's own output; the sink still
    // receives them.
    log.muteStderr();
    run();
    log.unmuteStderr();
    log.removeSink(id);
    return errors;
}

// The call that returns false has run a frame too, hence the + 1: a limit of 5 gives four true
// results and one false, so 4 + 1 = 5. A run that doesn't end stops the count at limit + 1, which
// fails the caller's comparison instead of hanging the test.
int framesUntilEnd(GameLoop& loop, int limit = 1000) {
    int n = 0;
    while (n < limit && loop.frame()) ++n;
    return n + 1;
}

// Members are built in the order they are declared, and both input and probe are made from engine,
// so engine must stay first.
class HeadlessLoop : public ::testing::Test {
  protected:
    fw::Engine engine;
    fw::InputSystem input{engine};
    Probe& probe = engine.createObject("probe").addComponent<Probe>();
};

}  // namespace

TEST_F(HeadlessLoop, EndsAfterItsFrameLimitSteppingFixedSixtieths) {
    LoopSettings settings;
    settings.fixedStep = true;
    settings.frameLimit = 5;
    // With no window, renderer or player, the frame limit is what ends this run.
    GameLoop loop(engine, input, nullptr, nullptr, nullptr, settings);
    EXPECT_EQ(framesUntilEnd(loop), 5);
    EXPECT_TRUE(loop.ended());
    EXPECT_EQ(loop.exitCode(), 0);
    EXPECT_EQ(probe.quits, 1);
    ASSERT_EQ(probe.deltas.size(), 5u);
    for (float dt : probe.deltas) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    EXPECT_FALSE(loop.frame());  // an ended run stays ended
    // The refused call didn't step the engine: the probe saw no sixth frame.
    EXPECT_EQ(probe.deltas.size(), 5u);
}

TEST_F(HeadlessLoop, ThePlayerEndsTheRunWithItsCode) {
    // Two codes show that the exit code comes from the player and isn't a fixed value. Each pass
    // has its own player and loop but shares the fixture's engine.
    for (int code : {0, 1}) {
        FinishingPlayer player;
        player.finishAfter = 3;
        player.code = code;
        LoopSettings settings;
        settings.fixedStep = true;
        GameLoop loop(engine, input, nullptr, nullptr, &player, settings);
        EXPECT_EQ(framesUntilEnd(loop), 3);
        EXPECT_EQ(loop.exitCode(), code);
    }
}

TEST_F(HeadlessLoop, AFrameThatThrowsEndsTheRunWithAnError) {
    // The first frame passes and the second throws. The exception must not leave frame(): it
    // becomes a false result, exit code 1 and one logged error with the exception's own text.
    probe.throwAtFrame = 2;
    LoopSettings settings;
    settings.fixedStep = true;
    GameLoop loop(engine, input, nullptr, nullptr, nullptr, settings);
    std::vector<std::string> errors = errorsWhile([&] { EXPECT_EQ(framesUntilEnd(loop), 2); });
    EXPECT_EQ(loop.exitCode(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{"broken frame"});
    EXPECT_FALSE(loop.frame());
    // Two entries are the good frame and the broken one; the call after the end added none.
    EXPECT_EQ(probe.deltas.size(), 2u);
}

// Without a display the window draws offscreen; set before the window is made.
struct OffscreenUnlessSet {
    OffscreenUnlessSet() {
        // A driver already named in the environment wins, so the same tests can also run on a real
        // display.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
};

// Declaration order matters: driver sets the environment before window is built, and render needs
// both engine and window to exist.
class WindowLoop : public ::testing::Test {
  protected:
    // Not every test creates the folder; remove_all on a missing path just removes nothing.
    void TearDown() override { std::filesystem::remove_all(folder); }

    OffscreenUnlessSet driver;
    pm::platform::Window window;
    fw::Engine engine;
    fw::InputSystem input{engine};
    fw::RenderSystem render{engine, window};
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pastamill-loop-" + std::to_string(::getpid()));
};

TEST_F(WindowLoop, ScreenshotIsWrittenAtItsFrameAndEndsTheRun) {
    std::filesystem::create_directories(folder);
    LoopSettings settings;
    settings.fixedStep = true;
    settings.screenshot = (folder / "shot.png").string();
    // No frame limit is set, so it is the screenshot that stops the run, at the fourth frame
    // counted from 1.
    settings.screenshotFrame = 4;
    GameLoop loop(engine, input, &window, &render, nullptr, settings);
    EXPECT_EQ(framesUntilEnd(loop), 4);
    EXPECT_EQ(loop.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}

TEST_F(WindowLoop, ARunThatEndsBeforeItsScreenshotFrameFails) {
    std::filesystem::create_directories(folder);
    FinishingPlayer player;
    player.finishAfter = 3;  // ends well, but too early
    LoopSettings settings;
    settings.fixedStep = true;
    settings.screenshot = (folder / "late.png").string();
    // The player finishes at frame 3 with code 0, well before frame 10. The exit code must still
    // be 1, because the picture that was asked for doesn't exist.
    settings.screenshotFrame = 10;
    GameLoop loop(engine, input, &window, &render, &player, settings);
    const auto errors = errorsWhile([&] { EXPECT_EQ(framesUntilEnd(loop), 3); });
    EXPECT_EQ(loop.exitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No screenshot written"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("before frame 10"), std::string::npos) << errors[0];
}

TEST_F(WindowLoop, AScreenshotThatCannotBeSavedFails) {
    LoopSettings settings;
    settings.fixedStep = true;
    // Neither the fixture's folder nor the one inside it is created here, so the file has no place
    // to go.
    settings.screenshot = (folder / "no-such-folder" / "shot.png").string();
    settings.screenshotFrame = 1;
    GameLoop loop(engine, input, &window, &render, nullptr, settings);
    const auto errors = errorsWhile([&] { EXPECT_EQ(framesUntilEnd(loop), 1); });
    EXPECT_EQ(loop.exitCode(), 1);
    EXPECT_EQ(errors.size(), 1u);  // the save's own message, not a second one
}
