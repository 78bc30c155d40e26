// The command line: what it accepts, and the lines it refuses with a reason, before anything
// is opened or written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

using pm::app::parseOptions;
using Args = std::vector<std::string>;

// An empty error means the line was accepted. It is asserted before the options are read, as their
// values mean little after a refusal.
TEST(Options, AcceptedLines) {
    // The size splits at the x into width 600 and height 800. The two level options are accepted
    // because --autoplay is on the same line.
    auto r = parseOptions({"--autoplay", "--levels", "3", "--from-level", "7", "--data-dir", "d",
                           "--size", "600x800", "--frames", "90"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.levels, 3);
    EXPECT_EQ(r.options.fromLevel, 7);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.width, 600);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_EQ(r.options.frames, 90);

    // A screenshot needs neither --autoplay nor a player's input, and may be combined with a frame
    // count.
    r = parseOptions({"--screenshot", "shot.png", "--frames", "5"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(parseOptions({"--headless", "--frames", "1"}).error, "");
    EXPECT_EQ(parseOptions({"--show-store", "--data-dir", "d"}).error, "");
    r = parseOptions({"--picture", "cat.jpg", "--autoplay", "--screenshot", "shot.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.picture, "cat.jpg");
}

// Each expected text is only looked for inside the error, so a row may give just the telling part
// of the message.
TEST(Options, RefusedLinesSayWhy) {
    struct Case {
        Args args;
        std::string error;
    };
    // The --headless and --screenshot clash appears in both orders, so the check can't depend on
    // which option comes first. The rows with --headless --frames 9 show that a complete headless
    // line doesn't stand in for --autoplay.
    for (const Case& c : {
             Case{{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
             Case{{"--picture", ""}, "--picture needs an image file, not an empty name"},
             Case{{"--picture"}, "--picture needs a value"},
             Case{{"--screenshot", ""}, "--screenshot needs a file name, not an empty one"},
             Case{{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
             Case{{"--screenshot", "a.png", "--headless", "--autoplay"},
                  "cannot be used with --headless"},
             Case{{"--from-level", "3"}, "--from-level works only with --autoplay"},
             Case{{"--from-level", "3", "--headless", "--frames", "9"},
                  "--from-level works only with --autoplay"},
             Case{{"--levels", "3", "--headless", "--frames", "9"},
                  "--levels works only with --autoplay"},
             Case{{"--from-level", "0", "--autoplay"}, "whole number above 0"},
             Case{{"--frames"}, "--frames needs a value"},
             Case{{"--frames", "-4"}, "whole number above 0"},
             Case{{"--size", "540"}, "WIDTHxHEIGHT"},
             Case{{"--size", "0x960"}, "WIDTHxHEIGHT"},
             Case{{"--fast"}, "unknown option \"--fast\""},
         }) {
        const auto r = parseOptions(c.args);
        // All rows share this check, so a failure prints the arguments to tell which one broke.
        EXPECT_NE(r.error.find(c.error), std::string::npos)
            << "for " << testing::PrintToString(c.args) << " got \"" << r.error << "\"";
    }
}

// Play in a window nobody can see is refused; a screenshot, or offscreen asked for by name, is
// what that driver is for.
TEST(Options, AWindowThatFellBackToOffscreenIsRefusedForPlay) {
    // The first flag says the window ended up offscreen, the second that this driver was asked for
    // by name. Only play with true, false is refused; changing either flag, or asking for a
    // screenshot, gives an empty answer.
    const auto play = parseOptions({"--frames", "5"}).options;
    const auto shot = parseOptions({"--screenshot", "a.png"}).options;
    EXPECT_NE(pm::app::unseenWindowProblem(play, true, false).find("no display"),
              std::string::npos);
    EXPECT_EQ(pm::app::unseenWindowProblem(play, true, true), "");
    EXPECT_EQ(pm::app::unseenWindowProblem(play, false, false), "");
    EXPECT_EQ(pm::app::unseenWindowProblem(shot, true, false), "");
}
