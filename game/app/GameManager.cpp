#include "game/app/GameManager.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/UIController.h"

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
    if (allowDebug)
        engine::Log::Info(std::string("<color=green>Game State Changed : ") + ToString(newState) +
                          "</color>");
}

void GameManager::LoadScene(const std::string& sceneName) {
    UIController* ui = UIController::instance();
    QuobbleCurtain* curtain = ui ? ui->curtain.get() : nullptr;
    if (!curtain) {
        engine::Log::Warning("GameManager: no curtain to load \"" + sceneName +
                             "\" behind; the request is skipped");
        return;
    }
    // A request while the curtain moves is lost whole: it must not rename the swap under way.
    if (curtain->isAnimating) return;
    // Remembered before the curtain is asked, in case it is closed already and answers at once.
    newSceneName = sceneName;
    engine::Ref<GameManager> self(this);
    curtain->Show([self] {
        if (GameManager* manager = self.get()) manager->AfterCurtainShow();
    });
}

void GameManager::AfterCurtainShow() {
    if (!newSceneName.empty()) StartRoutine(LoadNewScene());
}

engine::Routine GameManager::LoadNewScene() {
    engine::SceneManager& scenes = context().scenes();
    // The most recently loaded scene is the play scene; the main scene stays.
    if (scenes.sceneCount() > 1) {
        if (auto unload = scenes.UnloadSceneAsync(scenes.GetSceneAt(scenes.sceneCount() - 1)))
            co_await engine::WaitFor(unload);
    }
    sceneLoader = scenes.LoadSceneAsync(newSceneName);
    if (sceneLoader) sceneLoader->allowSceneActivation = false;
    UIController* ui = UIController::instance();
    if (QuobbleCurtain* curtain = ui ? ui->curtain.get() : nullptr) curtain->Hide(sceneLoader);
    newSceneName.clear();
    if (sceneLoader) co_await engine::WaitFor(sceneLoader);
}

void GameManager::ExportState(engine::StateWriter& out) const {
    out.Field("gameState", ToString(gameState_));
    out.Field("allowDebug", allowDebug);
    out.Field("firstSceneName", firstSceneName);
}

}  // namespace game
