#pragma once
// Levels played headless in this process by the autoplay player, with every frame's figures.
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

PlayResult playLevels(int fromLevel, int levels);

// The peak resident memory of this process so far.
double peakMegabytes();

}  // namespace pm::bench
