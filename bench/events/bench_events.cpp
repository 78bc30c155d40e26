// Raising an event with 1, 8 and 64 handlers: our Event, boost::signals2 and a plain loop over
// std::vector<std::function>, in the same run so the ratios compare like with like. Then one
// frame that resumes 10,000 routines waiting a frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "framework/core/Engine.h"
#include "framework/core/Event.h"
#include "framework/core/Routine.h"

namespace {

// A handler with a little real work, so no variant can fold the calls away.
struct Receiver {
    long long sum = 0;
    void OnValue(int value) { sum += value; }
};

void BM_RaiseEvent(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Receiver> receivers(count);
    pm::framework::Event<int> event;
    for (auto& r : receivers) event.add<&Receiver::OnValue>(&r);
    int value = 0;
    for (auto _ : state) {
        event.raise(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers.front().sum);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}

void BM_RaiseSignals2(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Receiver> receivers(count);
    boost::signals2::signal<void(int)> signal;
    for (auto& r : receivers) signal.connect([&r](int v) { r.OnValue(v); });
    int value = 0;
    for (auto _ : state) {
        signal(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers.front().sum);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}

void BM_RaiseFunctionVector(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Receiver> receivers(count);
    std::vector<std::function<void(int)>> handlers;
    for (auto& r : receivers) handlers.emplace_back([&r](int v) { r.OnValue(v); });
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& h : handlers) h(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers.front().sum);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}

BENCHMARK(BM_RaiseEvent)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_RaiseSignals2)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_RaiseFunctionVector)->Arg(1)->Arg(8)->Arg(64);

// Owns routines that wait one frame after another for as long as they live.
class Waiter : public pm::framework::Component {
  public:
    long long steps = 0;
    pm::framework::Routine WaitForever() {
        for (;;) {
            ++steps;
            co_await pm::framework::waitFrame();
        }
    }
};

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    pm::framework::Engine engine;
    auto& waiter = engine.createObject("waiter").addComponent<Waiter>();
    for (int i = 0; i < count; ++i) waiter.startRoutine(waiter.WaitForever());
    engine.frame(0.01f);
    const long long before = waiter.steps;
    for (auto _ : state) engine.frame(0.01f);
    if (waiter.steps - before != static_cast<long long>(state.iterations()) * count) {
        state.SkipWithError("not every routine resumed once per frame");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
