// Plays levels headless through the autoplay player and reports how fast the game runs:
// simulated seconds per wall second, the frame time (logic and physics together) with its
// breakdown into the frame's sections, and the peak resident memory.
//
//   bench_autoplay [LEVELS]                    levels 1 to LEVELS (5) in this process
//   bench_autoplay --compare BASELINE [LEVELS] [--rounds N] [--current GAME]
//                                              this build against another, level by level
//   bench_autoplay --level L --samples [COUNT] one level (or COUNT from L in this process),
//                                              every frame printed as it ends (one level:
//                                              used by --compare)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CompareBuilds.h"
#include "FrameStats.h"
#include "PlayRun.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: bench_autoplay [LEVELS]\n"
                 "       bench_autoplay --compare BASELINE [LEVELS] [--rounds N] [--current GAME]\n"
                 "       bench_autoplay --level L --samples [COUNT]\n"
                 "BASELINE is another build's bench_autoplay, or a game binary; against a game\n"
                 "binary this build's game (--current, by default the one built beside this\n"
                 "benchmark) is compared.\n");
    return 2;
}

int positive(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && value > 0 && value < 100000 ? static_cast<int>(value) : 0;
}

int playAndReport(int levels) {
    const pm::bench::PlayResult run = pm::bench::playLevels(1, levels);
    std::vector<double> totals;
    for (const auto& f : run.frames) totals.push_back(f.total);
    const double simulated = run.simulatedSeconds();
    std::printf("levels %d, frames %zu, exit %d\n", levels, run.frames.size(), run.exitCode);
    std::printf("simulated seconds per wall second: %.1f\n",
                run.wallSeconds > 0 ? simulated / run.wallSeconds : 0.0);
    std::printf("frame ms: median %.2f, p99 %.2f, max %.2f\n", pm::bench::percentile(totals, 0.5),
                pm::bench::percentile(totals, 0.99), pm::bench::percentile(totals, 1.0));
    std::vector<double> cpu;
    for (const auto& f : run.frames) cpu.push_back(f.cpu);
    std::printf("frame processor ms: median %.2f, p99 %.2f, max %.2f\n",
                pm::bench::percentile(cpu, 0.5), pm::bench::percentile(cpu, 0.99),
                pm::bench::percentile(cpu, 1.0));
    std::printf("peak resident memory: %.1f MB\n", pm::bench::peakMegabytes());
    pm::bench::printBreakdown(stdout, run.frames);
    return run.exitCode;
}

int playSampled(int level, int count) {
    const pm::bench::PlayResult run =
        pm::bench::playLevels(level, count, [](const pm::bench::FrameSample& f) {
            std::printf("%s\n", pm::bench::formatSample(f).c_str());
        });
    std::printf("run wall %.4f simulated %.4f\n", run.wallSeconds, run.simulatedSeconds());
    return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return playAndReport(5);
    if (args[0] == "--level") {
        if (args.size() < 3 || args.size() > 4 || args[2] != "--samples" || !positive(args[1]))
            return usage();
        const int count = args.size() == 4 ? positive(args[3]) : 1;
        if (count == 0) return usage();
        return playSampled(positive(args[1]), count);
    }
    if (args[0] == "--compare") {
        if (args.size() < 2) return usage();
        pm::bench::Build baseline{args[1], pm::bench::kindOf(args[1])};
        int levels = 5, rounds = 1;
        std::string currentGame = PM_GAME_BINARY;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--rounds" && i + 1 < args.size()) {
                rounds = positive(args[++i]);
            } else if (args[i] == "--current" && i + 1 < args.size()) {
                currentGame = args[++i];
            } else {
                levels = positive(args[i]);
            }
            if (levels == 0 || rounds == 0) return usage();
        }
        pm::bench::Build current{std::filesystem::read_symlink("/proc/self/exe").string(),
                                 pm::bench::BuildKind::bench};
        if (baseline.kind == pm::bench::BuildKind::game) current = {currentGame, baseline.kind};
        return pm::bench::compareBuilds(current, baseline, levels, rounds);
    }
    const int levels = args.size() == 1 ? positive(args[0]) : 0;
    return levels > 0 ? playAndReport(levels) : usage();
}
