// How long the game takes from process start to its first frames, and its peak memory:
// the game is started again and again as a fresh process, headless and in an offscreen
// window, alternating with a baseline build when one is given, and the medians reported.
//
//   bench_startup [--runs N] [--baseline PATH_TO_PASTAMILL] [--game PATH_TO_PASTAMILL]
//
// Each run is `pastamill --frames 2`: the start-up scene's frame, then the play scene's
// first (the level is built and, in a window, drawn). "first frame" is the moment the game
// logs its start-up times (--log-startup) after that frame; "exit" is when the process has
// ended. A baseline that does not know --log-startup is measured to its exit only.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double firstFrameMs = -1.0;  // -1: the game did not say
    double exitMs = 0.0;
    double peakMb = 0.0;
    std::string steps;  // the game's own start-up line
    int status = 0;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

Run launch(const std::string& game, bool headless, bool logStartup, const std::string& dataDir) {
    std::vector<std::string> args{game, "--frames", "2", "--data-dir", dataDir};
    if (headless) args.push_back("--headless");
    if (logStartup) args.push_back("--log-startup");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0) envText.emplace_back(*e);
    }
    envText.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    Run run;
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    close(pipeFds[1]);
    posix_spawn_file_actions_destroy(&actions);

    // Lines of the game's log, read as they come so the first frame is timed when said.
    std::string pending;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const auto at = line.find("start-up ms:");
            if (at != std::string::npos && run.firstFrameMs < 0) {
                run.firstFrameMs = ms(Clock::now() - started);
                run.steps = line.substr(at);
            }
        }
    }
    close(pipeFds[0]);
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.exitMs = ms(Clock::now() - started);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The median of each step of the game's own start-up line over the runs.
std::string medianSteps(const std::vector<Run>& runs) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> values;
    for (const Run& r : runs) {
        std::string text = r.steps.substr(std::min(r.steps.size(), std::strlen("start-up ms:")));
        const auto total = text.find(" (total");
        text = text.substr(0, total);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t comma = text.find(',', pos);
            if (comma == std::string::npos) comma = text.size();
            std::string item = text.substr(pos, comma - pos);
            pos = comma + 1;
            const auto space = item.find_last_of(' ');
            if (space == std::string::npos) continue;
            std::string name = item.substr(0, space);
            name.erase(0, name.find_first_not_of(' '));
            if (!values.count(name)) order.push_back(name);
            values[name].push_back(std::atof(item.c_str() + space + 1));
        }
    }
    std::string out;
    char number[32];
    for (const auto& name : order) {
        std::snprintf(number, sizeof number, " %.1f", median(values[name]));
        if (!out.empty()) out += ',';
        out += ' ';
        out += name;
        out += number;
    }
    return out;
}

void report(const char* what, const std::vector<Run>& runs, const std::vector<Run>* base) {
    std::vector<double> first, exit, peak, baseExit, basePeak;
    for (const Run& r : runs) {
        if (r.firstFrameMs >= 0) first.push_back(r.firstFrameMs);
        exit.push_back(r.exitMs);
        peak.push_back(r.peakMb);
    }
    std::printf("%s: first frame median %.1f ms, exit median %.1f ms, peak memory median %.1f MB\n",
                what, median(first), median(exit), median(peak));
    std::printf("%s steps (ms, medians):%s\n", what, medianSteps(runs).c_str());
    if (!base) return;
    for (const Run& r : *base) {
        baseExit.push_back(r.exitMs);
        basePeak.push_back(r.peakMb);
    }
    std::printf("%s baseline: exit median %.1f ms, peak memory median %.1f MB; exit ratio %.2f\n",
                what, median(baseExit), median(basePeak), median(exit) / median(baseExit));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string game = PM_GAME_BINARY;
    std::string baseline;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--baseline")
            baseline = argv[i + 1];
        else if (a == "--game")
            game = argv[i + 1];
    }
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pastamill-bench-startup-" + std::to_string(getpid()));
    const std::string gameData = (folder / "game").string();
    const std::string baseData = (folder / "baseline").string();
    for (bool headless : {true, false}) {
        // One run each first, unmeasured: it makes the store and warms the file cache.
        launch(game, headless, true, gameData);
        if (!baseline.empty()) launch(baseline, headless, false, baseData);
        std::vector<Run> current, base;
        for (int i = 0; i < runs; ++i) {
            current.push_back(launch(game, headless, true, gameData));
            if (!baseline.empty()) base.push_back(launch(baseline, headless, false, baseData));
        }
        for (const Run& r : current) {
            if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
                std::fprintf(stderr, "a run of %s failed\n", game.c_str());
                return 1;
            }
        }
        report(headless ? "headless" : "window (offscreen)", current,
               baseline.empty() ? nullptr : &base);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
