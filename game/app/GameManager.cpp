#include "game/app/GameManager.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"

namespace game {

void GameManager::Awake() {
    if (engine::GameObject* ui = userInterface.get()) ui->SetActive(true);
    if (engine::GameObject* intro = quobbleIntro.get()) intro->SetActive(true);
    if (!allowDebug) {
        if (auto* kit = soundKit.get()) kit->debugSoundKit = false;
        if (auto* kit = languageKit.get()) kit->debugLanguageKit = false;
    }
}

void GameManager::SetGameState(GameState newState) {
    gameState_ = newState;
    if (!gameStateChanged.empty()) gameStateChanged.Invoke();
    if (allowDebug) engine::Log::Info(std::string("<color=green>Game State Changed : ") + ToString(newState) + "</color>");
}

void GameManager::LoadScene(const std::string& sceneName) {
    (void)sceneName;
}

void GameManager::AfterCurtainShow() {
    if (!newSceneName.empty()) StartRoutine(LoadNewScene());
}

engine::Routine GameManager::LoadNewScene() {
    engine::SceneManager& scenes = context().scenes();
    if (scenes.sceneCount() > 0) co_await engine::WaitFor(scenes.UnloadSceneAsync(scenes.GetSceneAt(scenes.sceneCount() - 1)));
    co_return;
}

void GameManager::ExportState(engine::StateWriter& out) const {
    out.Field("gameState", ToString(gameState_));
    out.Field("allowDebug", allowDebug);
    out.Field("firstSceneName", firstSceneName);
}

}  // namespace game
