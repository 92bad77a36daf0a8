// The engine: owns the core context and every engine system and runs one frame in the order
// of FrameOrder.h. The same loop runs headless in tests and in the automation runner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/FrameOrder.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

struct EngineOptions {
    uint64_t seed = 1;
    bool headless = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    PlatformOptions platform = {};  // data folder, config file, --platform and --language
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    Context& context() { return context_; }
    SceneManager& scenes() { return context_.scenes(); }
    const Clock& clock() const { return context_.clock(); }

    /// Adds a system; it takes part in every later frame, after the systems added before it.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }

    /// Runs one frame that advances game time by `dt` seconds.
    void Frame(float dt);

    /// Called at the start of every phase (tests check the frame order with it).
    std::function<void(FramePhase)> phaseObserver;

private:
    void Phase(FramePhase phase);

    EngineOptions options_;
    Context context_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace engine
