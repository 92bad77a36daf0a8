#include "content/Scenes.h"

#include "content/play/PlayScene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kMainScene, BuildMainScene);
    scenes.Register(kPlayScene, play::BuildPlayScene);
}

void RegisterScenes(engine::Engine& engine) {
    RegisterScenes(engine.scenes());
}

void StartGame(engine::Engine& engine) {
    RegisterScenes(engine);
    engine.scenes().LoadScene(kMainScene);
}

}  // namespace content
