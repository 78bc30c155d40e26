#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace pm::app {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // run this many frames, then exit
    bool autoplay = false;
    int levels = 1;
    std::optional<int> fromLevel;
    std::string dataDir;  // empty: the per-user data folder
    bool showStore = false;
    std::string screenshot;
    std::string picture;  // an image file to make the next level's picture from
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool showFps = false;
    bool logStartup = false;  // log how long each start-up step took  // the frame-rate label, and
                              // "fps N.N" logged once a second
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

// Why a window cannot be shown, or empty: SDL falls back to drawing offscreen when there is
// no display, which for play (not a screenshot, nor a driver asked for by name) is a game
// nobody can see.
std::string unseenWindowProblem(const Options& options, bool offscreen, bool driverAskedFor);

}  // namespace pm::app
