// Plays levels 1 to 5 headless through the autoplay player and reports how fast the game
// runs: simulated seconds per wall second, the median and p99 frame time (logic and physics
// together) and the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/Application.h"
#include "platform/core/Log.h"

namespace {

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 5;
    const auto dataDir = std::filesystem::temp_directory_path() / "pastamill-bench-autoplay";
    std::filesystem::remove_all(dataDir);

    pm::app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = levels;
    options.fromLevel = 1;
    options.dataDir = dataDir.string();
    pm::app::Application app(options);
    std::vector<double> frames;
    app.observeFrames([&](double ms) { frames.push_back(ms); });

    const auto started = std::chrono::steady_clock::now();
    const int code = app.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Headless frames are 1/60 s of real time at a time scale of 2.
    const double simulated = static_cast<double>(frames.size()) / 60.0 * 2.0;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("levels %d, frames %zu, exit %d\n", levels, frames.size(), code);
    std::printf("simulated seconds per wall second: %.1f\n", wall > 0 ? simulated / wall : 0.0);
    std::printf("frame ms: median %.2f, p99 %.2f, max %.2f\n", percentile(frames, 0.5), percentile(frames, 0.99),
                percentile(frames, 1.0));
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::filesystem::remove_all(dataDir);
    return code;
}
