// Step cost of the heaviest scene the game makes, with every part simulated and with most of
// them frozen the way settled parts are. Each iteration is one step, timed on its own, so
// that the median and the 99th percentile can be reported beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "TruckPile.h"

namespace pm::platform::bench {
namespace {

constexpr int kSettleSteps = 400;
constexpr int kFrozen = 600;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void reportSpread(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double share) {
        const auto rank =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(seconds.size())));
        return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1] * 1e3;
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = seconds.back() * 1e3;
}

void stepPile(benchmark::State& state, TruckPile& pile) {
    std::vector<double> seconds;
    std::size_t events = 0;
    for (auto _ : state) {
        pile.wakeAll();  // outside the timing: a step must pay for every unfrozen part
        const auto start = Clock::now();
        pile.world().step(TruckPile::kStep);
        const double elapsed = secondsSince(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        events += pile.world().events().size();
    }
    reportSpread(state, std::move(seconds));
    state.counters["events_per_step"] =
        static_cast<double>(events) /
        static_cast<double>(std::max<std::size_t>(state.iterations(), 1));
    state.counters["touching_pairs"] = static_cast<double>(pile.world().touchingPairs());
}

void BM_StepAllActive(benchmark::State& state) {
    TruckPile pile(kSettleSteps);
    stepPile(state, pile);
}

void BM_StepWith600Frozen(benchmark::State& state) {
    TruckPile pile(kSettleSteps);
    const std::vector<BodyId> byHeight = pile.partsByHeight();
    for (int i = 0; i < kFrozen; ++i) pile.freeze(byHeight[i]);
    stepPile(state, pile);
}

// Freezing the settled parts of a full truck in one frame, as the settling cycle may, and
// the step after it, which settles the pairs the frozen parts leave.
void BM_Freeze600AndStep(benchmark::State& state) {
    TruckPile pile(kSettleSteps);
    const std::vector<BodyId> byHeight = pile.partsByHeight();
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kFrozen; ++i) pile.freeze(byHeight[i]);
        pile.world().step(TruckPile::kStep);
        const double elapsed = secondsSince(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        for (int i = 0; i < kFrozen; ++i) pile.unfreeze(byHeight[i]);
        pile.world().step(TruckPile::kStep);
    }
    reportSpread(state, std::move(seconds));
}

BENCHMARK(BM_StepAllActive)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepWith600Frozen)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Freeze600AndStep)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pm::platform::bench

BENCHMARK_MAIN();
