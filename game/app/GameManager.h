// The application root: holds the kits, the application definition and the game state, and
// tells every subscriber of each state change. Lives in the main scene for the whole run.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/app/AppDefinition.h"
#include "game/app/GameState.h"
#include "game/kit/AnalyticsKit.h"
#include "game/kit/LanguageKit.h"
#include "game/kit/Multicast.h"
#include "game/kit/Singleton.h"
#include "game/kit/SoundKit.h"

namespace game {

class GameManager : public QuobbleKit::Singleton<GameManager> {
public:
    // Set in the scene.
    bool allowDebug = false;
    engine::Ref<QuobbleKit::SoundKit> soundKit;
    engine::Ref<QuobbleKit::AnalyticsKit> analyticsKit;
    engine::Ref<QuobbleKit::LanguageKit> languageKit;
    AppDefinition appDefinition;
    engine::Ref<engine::GameObject> userInterface;
    engine::Ref<engine::GameObject> quobbleIntro;
    std::string firstSceneName;

    /// Called after every state change, in subscription order.
    QuobbleKit::Multicast<> gameStateChanged;

    std::string newSceneName;
    std::shared_ptr<engine::SceneLoadOperation> sceneLoader;

    GameState gameState() const { return gameState_; }
    /// Stores the state (also when unchanged) and calls every subscriber.
    void SetGameState(GameState newState);

    /// Replaces the play scene behind the curtain: the curtain closes, the last loaded scene is
    /// unloaded, `sceneName` loads and the curtain opens. Lost while the curtain is animating.
    void LoadScene(const std::string& sceneName);
    void AfterCurtainShow();

    void Awake() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Routine LoadNewScene();

    GameState gameState_ = GameState::Intro;
};

}  // namespace game
