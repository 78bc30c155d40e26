#pragma once
// Levels played headless in this process by the autoplay player, with every frame's figures.
#include <functional>
#include <vector>

#include "FrameStats.h"

namespace pm::bench {

struct PlayResult {
    int exitCode = 0;
    std::vector<FrameSample> frames;
    double wallSeconds = 0.0;
    // Headless frames are 1/60 s of real time at the level's time scale of 2.
    double simulatedSeconds() const { return static_cast<double>(frames.size()) / 60.0 * 2.0; }
};

// `onFrame` hears each frame's figures as soon as the frame is over, so that what it prints
// falls among the game's own lines (a level's result line comes just before its last frame).
PlayResult playLevels(int fromLevel, int levels,
                      std::function<void(const FrameSample&)> onFrame = {});

// The peak resident memory of this process so far.
double peakMegabytes();

}  // namespace pm::bench
