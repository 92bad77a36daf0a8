// The tween manager: advancing N running float tweens by one frame (float fields, written in
// place, and floats behind a getter and setter), advancing N transform moves (which also check
// that their object still lives), and making, running and ending tweens once the pools have grown.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/runtime/TestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Clock;
using engine::Tween;
using engine::TweenManager;

void ReportAllocations(benchmark::State& state, uint64_t before, double perIteration) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::AllocationCount() - before) / iterations;
    if (perIteration > 0)
        state.counters["ns_per_tween"] = benchmark::Counter(
            iterations * perIteration, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunUpdate(benchmark::State& state, bool accessors) {
    const int n = static_cast<int>(state.range(0));
    engine::test::TestEngine t;
    TweenManager& tweens = *t.context().Get<TweenManager>();
    std::vector<float> values(static_cast<size_t>(n), 0.f);
    for (float& v : values) {
        // Ten-second loops for ever: every tween stays active however long the run.
        Tween tw = accessors ? tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 10.f)
                             : tweens.To(v, 1.f, 10.f);
        tw.SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) tweens.Advance(Clock::kFrameTime);

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tweens.Advance(Clock::kFrameTime);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, before, n);
    if (tweens.activeCount() != n) state.SkipWithError("tweens were lost");
}

void BM_TweenUpdate(benchmark::State& state) {
    RunUpdate(state, false);
}
void BM_TweenUpdateAccessors(benchmark::State& state) {
    RunUpdate(state, true);
}

void BM_TweenMoveUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::test::TestEngine t;
    TweenManager& tweens = *t.context().Get<TweenManager>();
    for (int i = 0; i < n; ++i) {
        engine::Transform& tf = t.Create("Prop").transform();
        engine::tween::Move(tf, {1.f, 2.f, 3.f}, 10.f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) tweens.Advance(Clock::kFrameTime);

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) tweens.Advance(Clock::kFrameTime);
    ReportAllocations(state, before, n);
    if (tweens.activeCount() != n) state.SkipWithError("tweens were lost");
}

// One iteration: make 64 tweens with a completion callback, run them to their end over four
// frames, killing every other one half way.
void BM_TweenCreateRunKill(benchmark::State& state) {
    constexpr int kPerIteration = 64;
    engine::test::TestEngine t;
    TweenManager& tweens = *t.context().Get<TweenManager>();
    std::vector<float> values(kPerIteration, 0.f);
    std::vector<Tween> handles(kPerIteration);
    int completed = 0;
    auto round = [&] {
        for (int i = 0; i < kPerIteration; ++i) {
            float& v = values[static_cast<size_t>(i)];
            handles[static_cast<size_t>(i)] =
                tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.05f)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([&completed] { ++completed; });
        }
        tweens.Advance(Clock::kFrameTime);
        tweens.Advance(Clock::kFrameTime);
        for (int i = 0; i < kPerIteration; i += 2) handles[static_cast<size_t>(i)].Kill();
        tweens.Advance(Clock::kFrameTime);
        tweens.Advance(Clock::kFrameTime);
    };
    for (int i = 0; i < 4; ++i) round();  // the pools and the list reach their size

    completed = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) round();
    ReportAllocations(state, before, kPerIteration);
    if (completed != kPerIteration / 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("tweens were lost");
    if (tweens.activeCount() != 0) state.SkipWithError("tweens were left running");
}

}  // namespace

BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateAccessors)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenMoveUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenCreateRunKill)->Unit(benchmark::kMicrosecond);
