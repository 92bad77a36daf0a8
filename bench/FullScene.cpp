// The whole game, headless: one frame of the nursery at rest and while a finger drags a toy,
// and a fresh launch up to its first frame and to the title.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/AllocationCounter.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/UIController.h"

namespace {

using WallClock = std::chrono::steady_clock;

engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.platform.language = "en";
    return o;
}

struct Nursery {
    engine::Engine engine{Options()};
    engine::HeadlessRunner runner{engine};

    Nursery() {
        // Every camera culls and sorts, and the interface lays out its texts, as in a window.
        engine.context().Get<engine::Renderer>()->SetBackend(std::make_unique<engine::NullRenderBackend>());
        content::StartGame(engine);
    }

    game::GameManager* manager() { return engine.scenes().FindFirstObjectOfType<game::GameManager>(); }
    bool In(game::GameState s) { return manager() && manager()->gameState() == s; }
    engine::EventSystem& input() { return *engine.context().Get<engine::EventSystem>(); }

    /// The logo has ended and the play scene shows its title.
    bool TitleShown() {
        const engine::Scene* play = engine.scenes().GetSceneByName(content::kPlayScene);
        engine::GameObject* button = engine.scenes().Find("PlayInterface/GameTitleGroup/PlayButton");
        return In(game::GameState::GameTitle) && play && play->isLoaded() && button &&
               button->activeInHierarchy();
    }
    /// The title with its curtain up, waiting for Play.
    bool ToTitle() {
        if (!runner.Until([&] { return In(game::GameState::GameTitle); }, 10.0)) return false;
        auto* ui = engine.scenes().FindFirstObjectOfType<game::UIController>();
        if (!ui || !ui->curtain) return false;
        return runner.Until([&] { return !ui->curtain->isClosed() && !ui->curtain->isAnimating; }, 6.0);
    }
    /// Title, Play, the introduction: the nursery as a child first plays it.
    bool ToPlaying() {
        if (!ToTitle()) return false;
        engine::GameObject* play = engine.scenes().Find("PlayInterface/GameTitleGroup/PlayButton");
        if (!play) return false;
        const engine::Vector2 at = play->GetComponent<engine::RectTransform>()->screenCenter();
        input().InjectPointer(1, engine::PointerPhase::Down, at);
        runner.Frames(1);
        input().InjectPointer(1, engine::PointerPhase::Up, at);
        runner.Frames(1);
        if (!runner.Until([&] { return In(game::GameState::Playing); }, 20.0)) return false;
        runner.Seconds(2.0);  // the children settle, the first music cycle is under way
        return true;
    }
    engine::Vector2 ScreenOf(const char* path) {
        engine::GameObject* g = engine.scenes().Find(path);
        const engine::Vector3 s =
            engine::Camera::main(engine.context())->WorldToScreenPoint(g->transform().position());
        return {s.x, s.y};
    }
};

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

enum class Where { Title, AtRest, Dragging };

void BM_FullSceneFrame(benchmark::State& state, Where where) {
    const bool dragging = where == Where::Dragging;
    engine::ScopedLogCapture quiet;
    Nursery game;
    const bool reached = where == Where::Title ? game.ToTitle() : game.ToPlaying();
    if (!reached) {
        state.SkipWithError("the scene was not reached");
        return;
    }
    constexpr const char* kToy = "Room0/RoomView/SoftBlock";
    engine::Vector2 finger{};
    if (dragging) {
        finger = game.ScreenOf(kToy);
        game.input().InjectPointer(0, engine::PointerPhase::Down, finger);
        game.runner.Frames(1);
        for (int i = 0; i < 20; ++i) {  // lifted clear, the drag under way
            finger += engine::Vector2(3.f, 4.f);
            game.input().InjectPointer(0, engine::PointerPhase::Move, finger);
            game.runner.Frames(1);
        }
    }
    game.runner.Frames(120);   // warm: pools and caches at their steady size
    uint64_t allocations = 0;  // in the frames themselves, not in the benchmark's own bookkeeping
    int64_t frame = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        if (dragging) {
            // A finger never holds perfectly still: a small circle of 2 px.
            const float dx = (frame % 4 == 0) ? 2.f : (frame % 4 == 2) ? -2.f : 0.f;
            const float dy = (frame % 4 == 1) ? 2.f : (frame % 4 == 3) ? -2.f : 0.f;
            game.input().InjectPointer(0, engine::PointerPhase::Move, finger + engine::Vector2(dx, dy));
        }
        game.runner.Frames(1);
        allocations += bench::AllocationCount() - before;
        ++frame;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK_CAPTURE(BM_FullSceneFrame, title, Where::Title)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullSceneFrame, at_rest, Where::AtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullSceneFrame, dragging, Where::Dragging)->Unit(benchmark::kMicrosecond);

// What one launch measured, sent from the child process that made it.
struct LaunchFigures {
    double firstFrameMs = 0.0;
    double logoEndMs = 0.0;
    double titleMs = 0.0;
    double longestFrameMs = 0.0;
    double allocations = 0.0;
    bool ok = false;
};

// `start` is when the launching process began the launch, on the machine's steady clock. Frames
// keep to the display's pace, 1/60 s each, as in a window: work on other threads then has the
// time it would have there.
LaunchFigures Launch(WallClock::time_point start) {
    LaunchFigures f;
    const uint64_t allocsBefore = bench::AllocationCount();
    engine::ScopedLogCapture quiet;
    auto game = std::make_unique<Nursery>();
    const WallClock::time_point first = WallClock::now();
    WallClock::time_point last = first;
    auto ms = [](WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (int frame = 0; frame < 60 * 30; ++frame) {
        game->runner.Frames(1);
        const WallClock::time_point now = WallClock::now();
        if (frame == 0) f.firstFrameMs = ms(now - start);
        f.longestFrameMs = std::max(f.longestFrameMs, ms(now - last));
        if (f.logoEndMs == 0.0 && game->In(game::GameState::GameTitle)) f.logoEndMs = ms(now - start);
        if (game->TitleShown()) {
            f.titleMs = ms(now - start);
            f.ok = true;
            break;
        }
        std::this_thread::sleep_until(first + std::chrono::microseconds(1000000 * (frame + 1) / 60));
        last = WallClock::now();
    }
    f.allocations = static_cast<double>(bench::AllocationCount() - allocsBefore);
    return f;
}

constexpr const char* kLaunchArgument = "--one-launch";

// Each launch is a new process of this program, so nothing made by an earlier one (the sounds)
// is reused and loading the program counts too.
void BM_Startup(benchmark::State& state) {
    LaunchFigures sum;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const WallClock::time_point start = WallClock::now();
        const pid_t child = fork();
        if (child == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            const std::string ticks = std::to_string(start.time_since_epoch().count());
            execl("/proc/self/exe", "bench_fullscene", kLaunchArgument, ticks.c_str(), nullptr);
            _exit(127);
        }
        close(fds[1]);
        LaunchFigures f;
        const ssize_t got = read(fds[0], &f, sizeof f);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof f || !f.ok) {
            state.SkipWithError("the launch did not reach the title");
            return;
        }
        state.SetIterationTime(f.titleMs / 1000.0);
        sum.firstFrameMs += f.firstFrameMs;
        sum.titleMs += f.titleMs;
        sum.logoEndMs += f.titleMs - f.logoEndMs;
        sum.longestFrameMs = std::max(sum.longestFrameMs, f.longestFrameMs);
        sum.allocations += f.allocations;
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["first_frame_ms"] = sum.firstFrameMs / n;
    state.counters["title_ms"] = sum.titleMs / n;
    state.counters["title_after_logo_ms"] = sum.logoEndMs / n;
    state.counters["longest_frame_ms"] = sum.longestFrameMs;
    state.counters["allocs_per_iteration"] = sum.allocations / n;
}
BENCHMARK(BM_Startup)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kLaunchArgument) {
        const WallClock::time_point start{WallClock::duration(std::stoll(argv[2]))};
        const LaunchFigures f = Launch(start);
        return write(STDOUT_FILENO, &f, sizeof f) == sizeof f ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
