// The play scene's answer to the game state: switches touches to the nursery on exactly while
// the child plays, shows the animated title, starts the first-visit introduction and, when it
// is over, hands the nursery to the child.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/CameraBlur.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/house/EnvironmentController.h"
#include "game/kit/Singleton.h"
#include "game/ui/GameTitleController.h"

namespace game {

class Introduction;

class GameDelegate : public QuobbleKit::Singleton<GameDelegate> {
public:
    /// Where the main camera sits in its rig to show room 0.
    static constexpr engine::Vector3 kRoomZeroCameraPosition{0.f, 4.4f, 0.f};

    // Set in the scene; the dock is looked up at start when the scene left it out.
    engine::Ref<game::CharacterSelectionDock> CharacterSelectionDock;
    /// The still view of the play area shown on the title until the first introduction; hidden
    /// when it starts and destroyed when it has ended.
    engine::Ref<engine::GameObject> FakePlayGroundView;
    /// The street's traffic; held for the scene, never driven from here.
    engine::Ref<game::EnvironmentController> EnvironmentController;
    engine::Ref<GameTitleController> GameTitle;
    /// Routes touches to the nursery's touch areas; on only while playing.
    engine::Ref<engine::TouchRaycaster> touchRaycaster;
    /// The main camera's blur, which popups and the title switch on.
    engine::Ref<engine::CameraBlur> mainCamera;

    /// The first-visit cinematic on the same object, taken at start.
    engine::Ref<Introduction> introduction;

    void OnGameStateChanged();
    /// The introduction's bars have closed: the placeholder goes and the room's time counts.
    void OnGameStartedAfterIntroduction();
    /// Bound to a button in the scene: only the click.
    void PlayGame();

    void Start() override;
    void OnDestroy() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void SetTouchInput(bool enabled);
    void HideTitle();
};

}  // namespace game
