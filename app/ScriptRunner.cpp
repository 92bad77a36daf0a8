/*
 * Plays a parsed script frame by frame, turning commands into pointer and back-key input,
 * screenshots and state dumps. PrepareFrame is called before a frame: it runs the next step of the
 * current command, or starts commands until one needs a frame, and returns false once the script
 * has ended or failed. Start sets the number of steps and the function that runs for each. The
 * position and pressed state of each pointer persist between commands, so press, move and release
 * work as one gesture. A gesture that cannot start ends the script, while a failed screenshot or
 * dump is counted and logged.
 */
#include "app/ScriptRunner.h"

#include <filesystem>

#include "app/ObjectLocator.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Files.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace app {

using engine::PointerPhase;
using engine::Vector2;

namespace {

// The comparison is case-sensitive: "shot.png" stays, "shot" becomes "shot.png", and "shot.PNG"
// becomes "shot.PNG.png".
std::string WithExtension(const std::string& name, const char* extension) {
    const std::string ext(extension);
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name;
    return name + ext;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Script script, ScriptRunnerSettings settings,
                           const StateDump& dump)
    : engine_(engine), script_(std::move(script)), settings_(std::move(settings)), dump_(dump) {}

// Returns false so that callers can write `return Fail(...)`. Clearing the steps drops what is
// left of the command, and the error text is what stops PrepareFrame. The line is 0 when no
// command has started.
bool ScriptRunner::Fail(const std::string& why) {
    error_ = script_.source + ":" + std::to_string(current_ ? current_->line : 0) + ": " + why;
    step_ = nullptr;
    steps_ = stepsDone_ = 0;
    return false;
}

// Records the position and state even when there is no event system, so the checks in Start still
// follow the script. A phase other than Down or Move marks the pointer as up.
void ScriptRunner::Pointer(int id, PointerPhase phase, const Vector2& at) {
    at_[static_cast<size_t>(id)] = at;
    down_[static_cast<size_t>(id)] = phase == PointerPhase::Down || phase == PointerPhase::Move;
    if (auto* events = engine_.context().Get<engine::EventSystem>()) events->InjectPointer(id, phase, at);
}

// Runs once, when the command starts, so a gesture does not follow an object that moves
// afterwards.
bool ScriptRunner::Resolve(const ScriptTarget& target, Vector2& out) {
    if (!target.byPath) {
        out = target.point + target.offset;
        return true;
    }
    const ObjectLookup found = ObjectLocator::Find(engine_.context(), target.path);
    if (!found.object) return Fail("target @" + target.path + ": " + found.error);
    const ScreenSpot spot = ObjectLocator::SpotOf(*found.object);
    if (!spot.ok) return Fail("target @" + target.path + ": " + spot.error);
    out = spot.point + target.offset;
    return true;
}

// True means that one frame is to be run. Commands with no steps finish inside the loop:
// "screenshot a" followed by "frames 2" takes the picture and uses up the first of the two frames
// in the same call.
bool ScriptRunner::PrepareFrame() {
    while (!finished_ && !failed()) {
        if (stepsDone_ < steps_) {
            // Counted up before the step runs, so steps see 0 to steps_ - 1.
            const int k = stepsDone_++;
            if (step_) step_(k);
            return !failed();
        }
        if (next_ >= script_.commands.size()) {
            finished_ = true;
            break;
        }
        current_ = &script_.commands[next_++];
        if (!Start(*current_)) break;
    }
    return false;
}

bool ScriptRunner::Start(const ScriptCommand& c) {
    steps_ = stepsDone_ = 0;
    step_ = nullptr;
    // Verbs that take no pointer leave this at 0.
    const auto id = static_cast<size_t>(c.pointer);
    switch (c.verb) {
        case ScriptVerb::Wait:
        case ScriptVerb::Frames:
            // No step function is set, so these frames pass without input.
            steps_ = c.frames;
            return true;
        case ScriptVerb::Tap:
        case ScriptVerb::Drag: {
            // Tap and drag use pointer 0, which an earlier press may still be holding.
            if (down_[0]) return Fail("pointer 0 is still pressed; release it first");
            Vector2 from, to;
            // Both ends are looked up before the press, so a missing end object fails the command
            // without leaving the finger down.
            if (!Resolve(c.target, from)) return false;
            to = from;
            if (c.verb == ScriptVerb::Drag && !Resolve(c.target2, to)) return false;
            // Press, the moves (a drag only), release: one frame each.
            const int moves = c.verb == ScriptVerb::Drag ? c.frames : 0;
            // A drag of 30 moves takes 32 frames: step 0 presses, steps 1 to 30 move by k/30 of
            // the way, and step 31 releases at the end point. A tap has no moves and takes 2.
            steps_ = moves + 2;
            step_ = [this, from, to, moves](int k) {
                if (k == 0)
                    Pointer(0, PointerPhase::Down, from);
                else if (k <= moves)
                    Pointer(0, PointerPhase::Move, from + (to - from) * (static_cast<float>(k) / moves));
                else
                    Pointer(0, PointerPhase::Up, to);
            };
            return true;
        }
        case ScriptVerb::Press: {
            if (down_[id]) return Fail("pointer " + std::to_string(c.pointer) + " is already pressed");
            Vector2 at;
            if (!Resolve(c.target, at)) return false;
            steps_ = 1;
            step_ = [this, at, c](int) { Pointer(c.pointer, PointerPhase::Down, at); };
            return true;
        }
        case ScriptVerb::Move: {
            Vector2 to;
            if (!Resolve(c.target, to)) return false;
            const Vector2 from = at_[id];
            if (!down_[id]) {
                // A finger that is up has nowhere to move from: it just is there next.
                at_[id] = to;
                // The time still passes, but no input is sent.
                steps_ = c.frames;
                return true;
            }
            steps_ = c.frames;
            // There is no press step here, so k + 1 is used: a move of 2 frames goes half way,
            // then all the way.
            step_ = [this, from, to, c](int k) {
                Pointer(c.pointer, PointerPhase::Move,
                        from + (to - from) * (static_cast<float>(k + 1) / c.frames));
            };
            return true;
        }
        case ScriptVerb::Release:
            if (!down_[id]) return Fail("pointer " + std::to_string(c.pointer) + " is not pressed");
            steps_ = 1;
            // Lifts the finger at its last recorded position, read when the step runs.
            step_ = [this, c](int) {
                Pointer(c.pointer, PointerPhase::Up, at_[static_cast<size_t>(c.pointer)]);
            };
            return true;
        case ScriptVerb::Back:
            steps_ = 1;
            step_ = [this](int) {
                if (auto* events = engine_.context().Get<engine::EventSystem>()) events->InjectBackKey();
            };
            return true;
        // No steps are set, so screenshots and dumps take no frame of their own and happen before
        // the next one.
        case ScriptVerb::Screenshot:
            Screenshot(c);
            return true;
        case ScriptVerb::Dump:
            Dump(c);
            return true;
    }
    return Fail("unreadable command");
}

void ScriptRunner::Screenshot(const ScriptCommand& c) {
    const std::string where = script_.source + ":" + std::to_string(c.line) + ": screenshot " + c.name;
    // A missing folder setting counts as a skip, not as a failure.
    if (settings_.screenshotDir.empty()) {
        engine::Log::Warning(where + " skipped: no --screenshot-dir was given");
        return;
    }
    std::string error;
    if (!engine::files::MakeFolders(settings_.screenshotDir, &error)) {
        ++screenshotFailures_;
        engine::Log::Warning(where + " not written: " + error + "; the script goes on");
        return;
    }
    const std::string path = InFolder(settings_.screenshotDir, WithExtension(c.name, ".png"));
    auto* renderer = engine_.context().Get<engine::Renderer>();
    // Gives the shared warning below a reason, since Screenshot is not called in this case.
    if (!renderer) error = "the engine has no renderer";
    if (renderer && renderer->Screenshot(path, &error)) {
        ++screenshotsWritten_;
        engine::Log::Info(where + " written to " + path);
        return;
    }
    ++screenshotFailures_;
    engine::Log::Warning(where + " not written: " + error + "; the script goes on");
}

void ScriptRunner::Dump(const ScriptCommand& c) {
    const std::string path = InFolder(settings_.dumpDir, WithExtension(c.name, ".json"));
    std::string error;
    // On failure the script carries on; only the counter and the log show it.
    if (dump_.Write(path, &error)) return;
    ++dumpFailures_;
    engine::Log::Error(script_.source + ":" + std::to_string(c.line) + ": " + error);
}

}  // namespace app
