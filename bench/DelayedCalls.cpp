// Delayed calls parked by wake time: schedule N one-shot calls spread over 600 frames, then run
// the frames until every call has fired.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/runtime/TestSupport.h"

namespace {

struct Owner : engine::Component {};

void ScheduleAndRun(engine::test::TestEngine& t, Owner& owner, int n, int& fired) {
    constexpr int kFrames = 600;
    for (int i = 0; i < n; ++i) {
        const double delay = (i % kFrames) * engine::Clock::kFrameTime;
        owner.Invoke("Tick", delay, [&fired] { ++fired; });
    }
    t.StepFrames(kFrames + 1);
}

void BM_DelayedCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::test::TestEngine t;
    Owner& owner = t.Create("Owner").AddComponent<Owner>();
    int fired = 0;
    // Warm-up: the pools reach their size and the ring of time slots has come round once.
    for (int round = 0; round < 2; ++round) ScheduleAndRun(t, owner, n, fired);

    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        ScheduleAndRun(t, owner, n, fired);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::AllocationCount() - allocsBefore) / iterations;
    state.counters["ns_per_call"] = benchmark::Counter(
        iterations * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
    if (fired != n * (static_cast<int>(state.iterations()) + 2)) state.SkipWithError("calls were lost");
}

}  // namespace

BENCHMARK(BM_DelayedCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
