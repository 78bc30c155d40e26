/*
 * Runs the application in this process with a temporary data directory and collects a sample for
 * each frame. Two observers share the result: the first appends a sample with its total, the
 * second fills in the processor time and sections of the last one, so for each frame the total has
 * to come first.
 */
#include "PlayRun.h"

#include <sys/resource.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/Application.h"

namespace pm::bench {

PlayResult playLevels(int fromLevel, int levels, std::function<void(const FrameSample&)> onFrame) {
    // A store of its own, so a run never starts from another's progress.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("pastamill-bench-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);

    pm::app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = levels;
    options.fromLevel = fromLevel;
    options.dataDir = dataDir.string();
    PlayResult result;
    {
        // The inner block ends the application before its directory is deleted and the result is
        // returned.
        pm::app::Application app(options);
        app.observeFrames([&](double ms) { result.frames.push_back({ms, 0.0, {}}); });
        app.observeFrameProfiles([&](const pm::platform::FrameProfile& profile) {
            // Without a frame yet there is no last sample to fill.
            if (result.frames.empty()) return;
            result.frames.back().cpu = profile.cpuMilliseconds();
            auto& sections = result.frames.back().sections;
            for (std::size_t i = 0; i < sections.size(); ++i) {
                sections[i] = profile.milliseconds(static_cast<pm::platform::FrameSection>(i));
            }
            if (onFrame) onFrame(result.frames.back());
        });
        const auto started = std::chrono::steady_clock::now();
        result.exitCode = app.run();
        result.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    std::filesystem::remove_all(dataDir);
    return result;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Kilobytes on Linux, hence the division.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace pm::bench
