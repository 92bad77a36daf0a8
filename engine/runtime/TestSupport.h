// What tests of every layer use: a headless engine with one empty scene, and frame stepping.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"

namespace engine::test {

class TestEngine {
public:
    explicit TestEngine(EngineOptions options = {});

    Engine& engine() { return engine_; }
    Context& context() { return engine_.context(); }
    Scene& scene() { return *scene_; }
    double time() const { return engine_.clock().time(); }

    /// A new active root object (or a child of `parent`) in the test scene.
    GameObject& Create(std::string name, GameObject* parent = nullptr);

    void StepFrames(int count = 1) { runner_.Frames(count); }
    void StepSeconds(double seconds) { runner_.Seconds(seconds); }
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) { return runner_.Until(done, maxSeconds); }

private:
    Engine engine_;
    HeadlessRunner runner_;
    Scene* scene_;
};

}  // namespace engine::test
