/*
 * Starts each level as a child process, reads its standard output through a pipe and its peak
 * memory from the wait call, and sets two builds side by side. runLevel turns the child's text
 * into figures, and compareBuilds adds them to one Totals per build, but in pairs: a level counts
 * when both builds have finished it. That keeps the two totals and their per-level lists in step,
 * which the closing ratios depend on.
 */
#include "CompareBuilds.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "FrameStats.h"

extern char** environ;

namespace pm::bench {

namespace {

struct ChildRun {
    bool ok = false;
    std::string output;
    double peakMegabytes = 0.0;
};

// Runs the command with its output captured and its log dropped; waits for it to end.
ChildRun runChild(const std::vector<std::string>& command) {
    ChildRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    // The child performs these in order: its output is first joined to the pipe, and then both
    // original ends are closed, as the copy on standard output is all it needs.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // The pointers borrow the command's strings, which outlive the spawn, and the list must end in
    // null. posix_spawn takes argv[0] as a path and does not search PATH.
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent has to give up its write end too, or the read loop would never see the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        std::fprintf(stderr, "could not start %s\n", command[0].c_str());
        return run;
    }
    char buffer[65536];
    // The pipe is drained before the wait: a child with more output than the pipe holds would
    // block on writing while the parent waited for it to end. A read interrupted by a signal is
    // tried again.
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed, as does a non-zero exit code.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

struct LevelRun {
    bool ok = false;
    double wallSeconds = 0.0;
    double simulatedSeconds = 0.0;
    double peakMegabytes = 0.0;
    std::vector<FrameSample> frames;
};

LevelRun runLevel(const Build& build, int level, const std::filesystem::path& dataDir) {
    std::vector<std::string> command{build.path};
    if (build.kind == BuildKind::bench) {
        command.insert(command.end(), {"--level", std::to_string(level), "--samples"});
    } else {
        // Emptied so that the game doesn't pick up what an earlier run stored there. A bench child
        // makes a directory of its own.
        std::filesystem::remove_all(dataDir);
        command.insert(command.end(), {"--headless", "--autoplay", "--levels", "1", "--from-level",
                                       std::to_string(level), "--data-dir", dataDir.string()});
    }
    const ChildRun child = runChild(command);
    LevelRun run;
    run.peakMegabytes = child.peakMegabytes;
    std::istringstream lines(child.output);
    std::string line;
    bool summed = false;
    while (std::getline(lines, line)) {
        FrameSample sample;
        // Frame samples are tried first; after them a bench run is read for its closing line and a
        // game for its level line, and other lines are ignored.
        if (parseSample(line, sample)) {
            run.frames.push_back(sample);
        } else if (build.kind == BuildKind::bench &&
                   std::sscanf(line.c_str(), "run wall %lf simulated %lf", &run.wallSeconds,
                               &run.simulatedSeconds) == 2) {
            summed = true;
        } else if (build.kind == BuildKind::game && line.rfind("level ", 0) == 0) {
            // "... simulated 57.5s wall 6235ms"
            const auto at = line.find(" simulated ");
            // The line quoted above gives 57.5 simulated seconds and 6235 / 1000 = 6.235 wall
            // seconds.
            double wallMs = 0.0;
            if (at != std::string::npos &&
                std::sscanf(line.c_str() + at, " simulated %lfs wall %lfms", &run.simulatedSeconds,
                            &wallMs) == 2) {
                run.wallSeconds = wallMs / 1000.0;
                summed = true;
            }
        }
    }
    // The wall time must be above zero because the speeds are later divided by it without a
    // further test.
    run.ok = child.ok && summed && run.wallSeconds > 0.0;
    if (!run.ok) std::fprintf(stderr, "%s failed on level %d\n", build.path.c_str(), level);
    return run;
}

struct Totals {
    double wall = 0.0;
    double simulated = 0.0;
    double peak = 0.0;
    std::vector<FrameSample> frames;
    std::vector<double> perLevelSpeed;  // simulated seconds per wall second, level by level

    void add(const LevelRun& run) {
        wall += run.wallSeconds;
        simulated += run.simulatedSeconds;
        peak = std::max(peak, run.peakMegabytes);
        frames.insert(frames.end(), run.frames.begin(), run.frames.end());
        perLevelSpeed.push_back(run.simulatedSeconds / run.wallSeconds);
    }
    // Long levels weigh more here: 20 simulated seconds in 2 and 40 in 8 give 60 / 10 = 6, though
    // the levels ran at 10 and 5.
    double speed() const { return wall > 0.0 ? simulated / wall : 0.0; }
};

double ratio(double a, double b) {
    return b > 0.0 ? a / b : 0.0;
}

}  // namespace

BuildKind kindOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Just the start of the name is compared, so a copy named bench_autoplay_old still counts as a
    // bench.
    return name.rfind("bench_autoplay", 0) == 0 ? BuildKind::bench : BuildKind::game;
}

int compareBuilds(const Build& current, const Build& baseline, int levels, int rounds) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("pastamill-bench-compare-" + std::to_string(::getpid()));
    std::printf("this build: %s\nbaseline:   %s\nlevels 1 to %d, %d round(s), turns alternating\n",
                current.path.c_str(), baseline.path.c_str(), levels, rounds);
    std::printf("level  round  this sim s/wall s  baseline  ratio\n");
    Totals mine, theirs;
    bool failed = false;
    // A second round reverses the turns: level 1 starts with this build in the first round and
    // with the baseline in the second.
    for (int round = 0; round < rounds; ++round) {
        for (int level = 1; level <= levels; ++level) {
            // Who goes first changes every level, so a machine that slows down or speeds up
            // during the run favours neither.
            const bool mineFirst = (level + round) % 2 == 1;
            LevelRun a, b;
            if (mineFirst) {
                a = runLevel(current, level, dataDir);
                b = runLevel(baseline, level, dataDir);
            } else {
                b = runLevel(baseline, level, dataDir);
                a = runLevel(current, level, dataDir);
            }
            // One failed side drops the pair and the comparison goes on; the failure is remembered
            // for the exit code.
            if (!a.ok || !b.ok) {
                failed = true;
                continue;
            }
            mine.add(a);
            theirs.add(b);
            const double sa = a.simulatedSeconds / a.wallSeconds;
            const double sb = b.simulatedSeconds / b.wallSeconds;
            std::printf("%5d  %5d  %17.1f  %8.1f  %5.2f\n", level, round + 1, sa, sb,
                        ratio(sa, sb));
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dataDir);
    if (mine.perLevelSpeed.empty()) return 1;

    auto medianOf = [](const std::vector<double>& v) { return percentile(v, 0.5); };
    std::printf("simulated seconds per wall second: this %.1f, baseline %.1f, ratio %.2f\n",
                mine.speed(), theirs.speed(), ratio(mine.speed(), theirs.speed()));
    // Each level and round has the same weight in this figure, so one long level can't dominate it
    // as it can the ratio of the totals.
    std::printf("median of the levels' ratios: %.2f\n", [&] {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < mine.perLevelSpeed.size(); ++i)
            ratios.push_back(ratio(mine.perLevelSpeed[i], theirs.perLevelSpeed[i]));
        return medianOf(ratios);
    }());
    std::printf("peak resident memory: this %.1f MB, baseline %.1f MB, ratio %.2f\n", mine.peak,
                theirs.peak, ratio(mine.peak, theirs.peak));
    // Needs samples from both sides; if either gave none, the table is left out.
    if (!mine.frames.empty() && !theirs.frames.empty()) {
        std::printf(
            "per frame, ms                        this: median      p99      max"
            "   baseline: median      p99      max   ratio: median   p99   max\n");
        for (const ReportRow& row : reportRows()) {
            const Spread a = spreadOf(row, mine.frames);
            const Spread b = spreadOf(row, theirs.frames);
            const std::string name =
                std::string(static_cast<std::size_t>(row.indent) * 2, ' ') + row.name;
            std::printf("  %-32s %12.3f %8.3f %8.3f %18.3f %8.3f %8.3f %15.2f %5.2f %5.2f\n",
                        name.c_str(), a.median, a.p99, a.max, b.median, b.p99, b.max,
                        ratio(a.median, b.median), ratio(a.p99, b.p99), ratio(a.max, b.max));
        }
    }
    return failed ? 1 : 0;
}

}  // namespace pm::bench
