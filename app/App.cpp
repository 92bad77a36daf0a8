#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/DemoScene.h"
#include "app/FrameStats.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/audio/AudioSystem.h"
#include "content/Settings.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FramePacer.h"

namespace app {

namespace {

std::atomic<bool> stopRequested{false};

// Unscripted frames in a window follow the wall clock, but a stall (a dragged window, a
// debugger) must not make the game leap ahead.
constexpr double kMaxFrameSeconds = 0.1;
// While paused the loop only waits for the window's events, waking now and then.
constexpr int kPausedWaitMilliseconds = 250;

}  // namespace

App::App(AppOptions options, Startup startup, std::optional<engine::Color> firstColour)
    : options_(std::move(options)), startup_(std::move(startup)), firstColour_(firstColour) {}

void App::StartDemo(engine::Engine& engine) {
    DemoScene::Register(engine.scenes());
    engine.scenes().LoadScene(DemoScene::kName);
}

App::~App() {
    // The engine goes first: its renderer lets go of the window's context while both exist.
    dump_.reset();
    engine_.reset();
    window_.reset();
}

uint64_t App::FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void App::RequestStop() {
    stopRequested = true;
}

int App::Run() {
    // The stop flag is taken, not cleared, here: a signal before the run still ends it.
    Script script;
    const bool scripted = !options_.scriptFile.empty();
    if (scripted) {
        ParsedScript parsed = LoadScript(options_.scriptFile);
        if (!parsed.ok()) {
            engine::Log::Error(parsed.error);
            return kExitBadInput;
        }
        script = std::move(parsed.script);
    }

    engine::EngineOptions eo;
    // A player's launches differ (the children's entry order, the cars); automation repeats exactly.
    eo.seed = options_.seed.value_or(options_.headless || scripted ? 1 : FreshSeed());
    eo.headless = options_.headless;
    eo.screenWidth = options_.width;
    eo.screenHeight = options_.height;
    eo.platform.dataDir = options_.dataDir;
    // Headless runs are for automation: without --data-dir they keep preferences in memory, so
    // a run neither reads nor changes what a player stored.
    if (eo.platform.dataDir.empty() && !options_.headless)
        eo.platform.dataDir = engine::DefaultDataFolder("Quobble", "Snugrow");
    eo.platform.configDefaults = content::GameSettings();
    eo.platform.configFile = options_.configFile;
    eo.platform.platform = options_.platform;
    eo.platform.language = options_.language;
    // A player's window opens first and shows the first colour at once; the engine (the sound
    // device among it) and the first scenes are made behind it.
    if (!options_.headless) {
        if (!CreateWindow(false)) return kExitFailed;
        if (firstColour_) window_->ShowColour(*firstColour_);
    }
    engine_ = std::make_unique<engine::Engine>(eo);
    dump_ = std::make_unique<StateDump>(engine_->context());

    if (!options_.headless) {
        if (!AttachWindow(false)) return kExitFailed;
    } else {
        // Headless screenshots draw into a hidden window; without graphics they are skipped.
        if (!options_.screenshotDir.empty() && !OpenWindow(true))
            engine::Log::Warning("no graphics for headless screenshots: they will be skipped");
        if (!window_)
            if (auto* renderer = engine_->context().Get<engine::Renderer>())
                renderer->SetBackend(std::make_unique<engine::NullRenderBackend>());
    }

    if (startup_) startup_(*engine_);

    ScriptRunnerSettings rs;
    rs.screenshotDir = options_.screenshotDir;
    if (!options_.dumpStateFile.empty())
        rs.dumpDir = std::filesystem::path(options_.dumpStateFile).parent_path().string();
    ScriptRunner runner(*engine_, std::move(script), rs, *dump_);

    const double limit = options_.maxSeconds.value_or(0.0);
    if (!scripted && !limit && options_.headless)
        engine::Log::Info("running headless until stopped (Ctrl+C); --max-seconds sets a limit");
    std::unique_ptr<FrameStats> frameStats;
    if (!options_.frameStatsFile.empty()) {
        std::string why;
        frameStats = FrameStats::Open(options_.frameStatsFile, &why);
        if (!frameStats) {
            engine::Log::Error(why);
            return kExitBadInput;
        }
        frameStats->Start(*engine_);
    }
    bool timedOut = false, gameQuit = false;
    using WallClock = std::chrono::steady_clock;
    WallClock::time_point last = WallClock::now();
    // A player's window keeps to the display's rate and stops while nobody looks at it; scripts
    // run as fast as they can, whatever the window shows.
    const bool played = window_ && !scripted && !options_.headless;
    engine::FramePacer pacer(window_ ? window_->refreshRate() : 60);
    auto* audio = engine_->context().Get<engine::AudioSystem>();
    bool paused = false;
    while (!stopRequested) {
        if (window_ && window_->PumpEvents()) break;  // the window was closed
        if (played && window_->paused() != paused) {
            paused = !paused;
            // Game time stands still and every sound holds its place until the player is back.
            if (audio) audio->SetOutputPaused(paused);
            engine::Log::Info(paused ? "paused: the window is not in view" : "playing again");
            last = WallClock::now();
            pacer.Reset();
        }
        if (paused) {
            window_->WaitForEvents(kPausedWaitMilliseconds);
            continue;
        }
        if (scripted && !runner.PrepareFrame()) break;
        // Checked once the script had its say: one that ends right at the limit ended in time.
        if (limit > 0.0 && engine_->clock().time() >= limit - 1e-9) {
            timedOut = scripted;
            break;
        }
        double dt = engine::Clock::kFrameTime;
        if (window_ && !scripted && !options_.headless) {
            const WallClock::time_point now = WallClock::now();
            dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
            last = now;
        }
        engine_->Frame(static_cast<float>(dt));
        if (window_) window_->Present();
        if (frameStats) frameStats->EndFrame(*engine_);
        if (played) {
            const double now = std::chrono::duration<double>(WallClock::now().time_since_epoch()).count();
            if (const double wait = pacer.WaitAfterFrame(now); wait > 0.0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        if (const auto* application = engine_->context().Get<engine::Application>();
            application && application->quitRequested()) {
            gameQuit = true;
            break;
        }
    }

    if (frameStats) frameStats->Finish();
    stopRequested = false;
    int code = kExitOk;
    if (scripted && !runner.finished() && !runner.failed() && !timedOut) {
        if (gameQuit) {
            engine::Log::Info("the game quit before the script ended");
        } else {
            // Closed or interrupted by hand: what the script was to show did not all happen.
            engine::Log::Warning("the run was stopped before the script ended");
            code = kExitFailed;
        }
    }
    if (runner.failed()) {
        engine::Log::Error(runner.error());
        code = kExitBadInput;
    } else if (timedOut) {
        engine::Log::Error("--max-seconds " + std::to_string(limit) + " ended the run before the script did");
        code = kExitTimeLimit;
    }
    // The dump is written also after a failed line: it shows the state the line met.
    if (!WriteDump() && code == kExitOk) code = kExitFailed;
    // A missing screenshot was reported and is no failure (machines without graphics run the
    // same scripts); a dump that could not be written is.
    if (runner.dumpFailures() > 0 && code == kExitOk) code = kExitFailed;
    return code;
}

bool App::OpenWindow(bool hidden) {
    return CreateWindow(hidden) && AttachWindow(hidden);
}

bool App::CreateWindow(bool hidden) {
    engine::GlWindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.hidden = hidden;
    std::string error;
    window_ = engine::GlWindow::Create(wo, &error);
    if (!window_) {
        engine::Log::Error("cannot open a window: " + error +
                           (hidden ? "" : " (--headless runs without one)"));
        return false;
    }
    return true;
}

bool App::AttachWindow(bool hidden) {
    const char* hint = hidden ? "" : " (--headless runs without one)";
    std::string error;
    if (!window_->Attach(engine_->context(), &error)) {
        engine::Log::Error("cannot draw in the window: " + error + hint);
        window_.reset();
        return false;
    }
    return true;
}

bool App::WriteDump() {
    if (options_.dumpStateFile.empty()) return true;
    std::string error;
    if (dump_->Write(options_.dumpStateFile, &error)) return true;
    engine::Log::Error(error);
    return false;
}

}  // namespace app
