// Plays an automation script on an engine with simulated fingers. The caller runs the frames:
// before each one it calls PrepareFrame, which carries out the script's commands up to the next
// one that needs a frame and hands that frame's input to the event system. Every frame is
// meant to advance game time by exactly 1/60 s, so a script plays the same in a window and
// headless.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/Script.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
enum class PointerPhase;
}  // namespace engine

namespace app {

class StateDump;

struct ScriptRunnerSettings {
    std::string screenshotDir;  // empty: screenshot lines are skipped with a warning
    std::string dumpDir;        // where `dump NAME` writes NAME.json (empty: the working folder)
};

class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, Script script, ScriptRunnerSettings settings, const StateDump& dump);

    /// Carries out commands up to the next frame and queues that frame's input. False once the
    /// script has ended or failed; then no further frame belongs to it.
    bool PrepareFrame();

    bool finished() const { return finished_; }
    /// A command could not be carried out (an unknown or ambiguous object, a pointer used out
    /// of turn): the run stops, and error() says which line and why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Screenshots and dumps that could not be written (the script went on).
    int screenshotFailures() const { return screenshotFailures_; }
    int dumpFailures() const { return dumpFailures_; }
    int screenshotsWritten() const { return screenshotsWritten_; }

private:
    bool Start(const ScriptCommand& c);
    bool Resolve(const ScriptTarget& target, engine::Vector2& out);
    bool Fail(const std::string& why);
    void Screenshot(const ScriptCommand& c);
    void Dump(const ScriptCommand& c);
    void Pointer(int id, engine::PointerPhase phase, const engine::Vector2& at);

    engine::Engine& engine_;
    Script script_;
    ScriptRunnerSettings settings_;
    const StateDump& dump_;
    size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    // The running command: `step_(k)` before each of its `steps_` frames.
    int steps_ = 0;
    int stepsDone_ = 0;
    std::function<void(int)> step_;
    std::array<bool, kMaxScriptPointers> down_{};
    std::array<engine::Vector2, kMaxScriptPointers> at_{};
    bool finished_ = false;
    std::string error_;
    int screenshotFailures_ = 0;
    int dumpFailures_ = 0;
    int screenshotsWritten_ = 0;
};

}  // namespace app
