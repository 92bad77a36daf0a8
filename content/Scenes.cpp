#include "content/Scenes.h"

#include "content/play/PlayScene.h"
#include "content/sound/PlaySounds.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kMainScene, BuildMainScene);
    // Built once its sounds are made, so the frame that builds it is not held up by them.
    scenes.Register(kPlayScene, play::BuildPlayScene, sounds::PlaySoundsReady);
}

void RegisterScenes(engine::Engine& engine) {
    RegisterScenes(engine.scenes());
}

void StartGame(engine::Engine& engine) {
    sounds::StartMakingPlaySounds();
    RegisterScenes(engine);
    engine.scenes().LoadScene(kMainScene);
}

}  // namespace content
