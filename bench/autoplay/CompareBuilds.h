#pragma once
// Two builds played level by level in turns, each level in a fresh process of its own, so
// that a noisy machine slows both alike and a change shows as a ratio.
//
// A build is either a bench_autoplay (it plays one level when asked with --level L
// --samples and reports every frame) or the game itself (run with --headless --autoplay
// --levels 1 --from-level L; only its level lines, wall time and memory are read). Both
// builds of a comparison are run the same way.
#include <string>

namespace pm::bench {

enum class BuildKind { bench, game };

struct Build {
    std::string path;
    BuildKind kind = BuildKind::bench;
};

// By its file name: a bench_autoplay, or else the game.
BuildKind kindOf(const std::string& path);

// Plays levels 1..levels `rounds` times with each build, alternating which goes first, and
// prints the figures of both with their ratios. Returns non-zero if a run failed.
int compareBuilds(const Build& current, const Build& baseline, int levels, int rounds);

}  // namespace pm::bench
