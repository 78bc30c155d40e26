/*
 * Turns the command line into Options, or into the first error found. parseOptions() walks the
 * arguments once; its two lambdas, value and number, take an option's operand from the next
 * argument and move the index past it. Checks on single options happen during the walk, and checks
 * on combinations wait until the end, so the order of options on the line does not matter to them.
 * A repeated option overwrites its earlier value.
 */
#include "app/Options.h"

#include <charconv>

namespace pm::app {

namespace {

// The whole text must be digits: from_chars stops at the first other character, so "12x" leaves
// end short of the text's end and is refused. Empty text, a leading space or '+', and a number too
// large for int come back as an error code; "0" and "-5" parse but fail the range test.
std::optional<int> parsePositive(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

// The defaults given here for --levels and --size repeat the initialisers in Options, so a change
// to one needs the other.
std::string usageText() {
    return "Usage: pastamill [options]\n"
           "  --headless            no window, fixed frame steps\n"
           "  --frames N            run N frames and exit\n"
           "  --autoplay            the game plays itself through simulated pointer input\n"
           "  --levels N            with --autoplay: play N levels (default 1)\n"
           "  --from-level L        with --autoplay: start at level L\n"
           "  --data-dir DIR        keep progress in DIR instead of the per-user data folder\n"
           "  --show-store          print what the game keeps, one \"key = value\" a line\n"
           "  --size WxH            window size in pixels (default 540x960)\n"
           "  --fullscreen          fill the screen\n"
           "  --show-fps            show the frame rate, and log it once a second as \"fps N.N\"\n"
           "  --screenshot FILE     step frames at a fixed rate, save frame N (--frames, default "
           "60)\n"
           "                        as a PNG and exit; draws offscreen when there is no display\n"
           "  --log-startup         log how long each start-up step took\n"
           "  --picture FILE        make the next level's picture from this image file (kept\n"
           "                        until that level is won)\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

// An empty result means there is nothing to complain about. A screenshot needs no visible window,
// and a driver asked for by name was a deliberate choice.
std::string unseenWindowProblem(const Options& options, bool offscreen, bool driverAskedFor) {
    if (!offscreen || driverAskedFor || !options.screenshot.empty()) return {};
    return "there is no display to show the game on (the video driver fell back to offscreen); "
           "set DISPLAY, or use --headless or --screenshot";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Needed because o.levels starts at 1, so its value alone cannot tell "--levels 1" from no
    // option at all.
    bool levelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes: "--data-dir
        // --headless" names a folder called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Generic so that it can fill both plain int fields and optional ones. The name a still
        // refers to the option itself after value() has moved i on, so the message names the
        // option and quotes its operand.
        auto number = [&](auto& out) {
            std::string text;
            if (!value(text)) return false;
            auto n = parsePositive(text);
            if (!n) {
                result.error = a + " needs a whole number above 0, not \"" + text + "\"";
                return false;
            }
            out = *n;
            return true;
        };
        bool ok = true;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            ok = number(o.frames);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            ok = number(o.levels);
            levelsGiven = true;
        } else if (a == "--from-level") {
            ok = number(o.fromLevel);
        } else if (a == "--data-dir") {
            ok = value(o.dataDir);
            // An empty name would quietly fall back to the player's own folder.
            if (ok && o.dataDir.empty()) {
                result.error = "--data-dir needs a folder, not an empty name";
                ok = false;
            }
        } else if (a == "--show-store") {
            o.showStore = true;
        } else if (a == "--screenshot") {
            ok = value(o.screenshot);
            if (ok && o.screenshot.empty()) {
                result.error = "--screenshot needs a file name, not an empty one";
                ok = false;
            }
        } else if (a == "--picture") {
            ok = value(o.picture);
            if (ok && o.picture.empty()) {
                result.error = "--picture needs an image file, not an empty name";
                ok = false;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else if (a == "--log-startup") {
            o.logStartup = true;
        } else if (a == "--size") {
            std::string text;
            ok = value(text);
            if (ok) {
                const auto x = text.find('x');
                // Splits at the first 'x': "540x960" gives 540 and 960. "540x" leaves an empty
                // height and "540x960x2" a height of "960x2", and parsePositive refuses both.
                auto w = x == std::string::npos ? std::nullopt : parsePositive(text.substr(0, x));
                auto h = x == std::string::npos ? std::nullopt : parsePositive(text.substr(x + 1));
                if (!w || !h) {
                    result.error =
                        "--size needs WIDTHxHEIGHT in pixels, like 540x960, not \"" + text + "\"";
                    ok = false;
                } else {
                    o.width = *w;
                    o.height = *h;
                }
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            result.error = "unknown option \"" + a + "\"";
            ok = false;
        }
        // Stops at the first problem, so a later one cannot replace its message; options read
        // before it stay filled in.
        if (!ok) return result;
    }
    // Asking for help or the version skips the combination checks below, but an unknown option or
    // bad value has already returned its error.
    if (o.help || o.version) return result;
    if (!o.screenshot.empty() && o.headless) {
        result.error =
            "--screenshot draws the game and cannot be used with --headless (without a display it "
            "draws offscreen by itself)";
    } else if (o.fromLevel && !o.autoplay) {
        // Only the autoplay player starts from a given level; in play it would overwrite the
        // player's progress.
        result.error = "--from-level works only with --autoplay";
    } else if (levelsGiven && !o.autoplay) {
        // A count of levels to play means nothing when the player plays.
        result.error = "--levels works only with --autoplay";
    }
    return result;
}

}  // namespace pm::app
