/*
 * Member order matters: the engine must exist before the runner and the scene that use it.
 */
#include "engine/runtime/TestSupport.h"

namespace engine::test {

TestEngine::TestEngine(EngineOptions options)
    : engine_(options), runner_(engine_), scene_(engine_.scenes().CreateScene("Test")) {}

GameObject& TestEngine::Create(std::string name, GameObject* parent) {
    return scene_->CreateGameObject(std::move(name), parent);
}

}  // namespace engine::test
