// The snugrow application: an engine with the demo scene, run in a window or headless, played
// by hand or by an automation script, with the state dump written at the end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GlWindow;
}  // namespace engine

namespace app {

class StateDump;

/// What a run ends with.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,     // no window or dump could be made, or the run was stopped early
    kExitBadInput = 2,   // bad options or a bad script line
    kExitTimeLimit = 3,  // --max-seconds ended the run before the script did
};

class App {
public:
    /// Registers and loads the first scenes once the engine exists.
    using Startup = std::function<void(engine::Engine&)>;
    /// The demo scene, until the game's own scenes take its place.
    static void StartDemo(engine::Engine& engine);

    /// `firstColour` fills a player's window the moment it opens, before anything else is made.
    explicit App(AppOptions options, Startup startup = &App::StartDemo,
                 std::optional<engine::Color> firstColour = std::nullopt);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Plays until the script ends, the time limit passes, the window closes or Stop is called;
    /// writes the dump; returns the exit code. Error lines go to the log.
    int Run();
    /// Asks Run to finish after the current frame, or before the first one if it has not got
    /// there yet (signal handlers may call it).
    static void RequestStop();

    /// Present once Run has started (tests look inside after a run).
    engine::Engine* engine() const { return engine_.get(); }
    StateDump* dump() const { return dump_.get(); }

private:
    /// A window drawn into by the renderer; a hidden one serves headless screenshots. Made in
    /// two steps, so that it can show a colour before the engine exists.
    bool OpenWindow(bool hidden);
    bool CreateWindow(bool hidden);
    bool AttachWindow(bool hidden);
    static uint64_t FreshSeed();
    bool WriteDump();

    AppOptions options_;
    Startup startup_;
    std::optional<engine::Color> firstColour_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<StateDump> dump_;
    std::unique_ptr<engine::GlWindow> window_;
};

}  // namespace app
