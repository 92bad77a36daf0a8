/*
 * Turns the game state into what the play scene shows and whether it accepts touches. Start fills
 * in references the scene left empty, subscribes OnGameStateChanged to the GameManager and then
 * calls it once by hand, so a state set before this scene existed still takes effect. From then on
 * each state change runs the same switch, which reads the state from the manager instead of
 * receiving it. OnGameStartedAfterIntroduction is a separate entry point that finishes the
 * handover once the cinematic is over.
 */
#include "game/app/GameDelegate.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/render/Camera.h"
#include "game/app/GameManager.h"
#include "game/house/Introduction.h"
#include "game/house/SceneController.h"
#include "game/kit/SceneSound.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIController.h"

namespace game {

void GameDelegate::Start() {
    engine::Camera* main = engine::Camera::main(context());
    if (!mainCamera && main) {
        // Not set in the scene: the main camera's own blur, made if it has none.
        engine::CameraBlur* blur = main->GetComponent<engine::CameraBlur>();
        if (!blur) {
            // The blur is added disabled, so creating it here does not change the picture until
            // something switches it on.
            blur = &main->gameObject().AddComponent<engine::CameraBlur>();
            blur->SetEnabled(false);
        }
        mainCamera = blur;
    }
    if (!CharacterSelectionDock)
        CharacterSelectionDock = context().scenes().FindFirstObjectOfType<game::CharacterSelectionDock>();
    if (UIController* ui = UIController::instance(); ui && mainCamera) {
        // Registered once, even when the camera registers itself as well.
        const bool known = std::any_of(ui->camerasBlur.begin(), ui->camerasBlur.end(),
                                       [this](const auto& b) { return b == mainCamera; });
        // The list is searched by identity first, because a second entry for the same blur would
        // survive the single removal in OnDestroy if that removes one entry.
        if (!known) ui->AddCameraBlur(mainCamera.get());
    }
    if (GameManager* manager = GameManager::instance())
        manager->gameStateChanged.Add(this, &GameDelegate::OnGameStateChanged);
    // The title is hidden before the state is applied below. In the GameTitle state the switch
    // shows it again, and in the other states it stays hidden.
    HideTitle();
    // This must be set before OnGameStateChanged runs at the end of Start: the Intro case reads
    // it, and an empty reference there would skip the cinematic and close the bars at once.
    introduction = GetComponent<Introduction>();
    if (engine::CameraBlur* blur = mainCamera.get())
        blur->transform().SetLocalPosition(kRoomZeroCameraPosition);
    else
        engine::Log::Error("GameDelegate: the play scene has no main camera to place on room 0");
    // Catches up with the current state, since the subscription above only reports later changes.
    OnGameStateChanged();
}

void GameDelegate::OnDestroy() {
    // Looked up without the singleton's error: at shutdown the popup manager may be gone first.
    if (auto* ui = context().scenes().FindFirstObjectOfType<UIController>(); ui && mainCamera)
        ui->RemoveCameraBlur(mainCamera.get());
}

void GameDelegate::SetTouchInput(bool enabled) {
    if (engine::TouchRaycaster* raycaster = touchRaycaster.get()) raycaster->SetEnabled(enabled);
}

void GameDelegate::HideTitle() {
    if (GameTitleController* title = GameTitle.get()) title->gameObject().SetActive(false);
}

void GameDelegate::OnGameStateChanged() {
    const GameManager* manager = GameManager::instance();
    // Without a manager there is no state to follow, so touches and title stay as they are.
    if (!manager) return;
    switch (manager->gameState()) {
        case GameState::Intro:
            SetTouchInput(false);
            HideTitle();
            // The real children get off the bus now: their still stand-ins must not be seen twice.
            if (engine::GameObject* view = FakePlayGroundView.get()) view->SetActive(false);
            if (Introduction* intro = introduction.get())
                intro->ShowIntroduction();
            else if (GameUIManager* ui = GameUIManager::instance())
                ui->HideGameIntroBars();  // no cinematic in this scene: the bars close and play begins
            break;
        case GameState::GameTitle:
            SetTouchInput(false);
            if (GameTitleController* title = GameTitle.get()) title->Show();
            break;
        case GameState::Playing:
            HideTitle();
            SetTouchInput(true);
            if (GameUIManager* ui = GameUIManager::instance()) ui->HideGameTitle();
            break;
        // Pausing only stops touches; returning to Playing switches them on again.
        case GameState::Paused:
            SetTouchInput(false);
            break;
    }
}

void GameDelegate::OnGameStartedAfterIntroduction() {
    if (engine::GameObject* view = FakePlayGroundView.get()) context().Destroy(view);
    if (game::CharacterSelectionDock* dock = CharacterSelectionDock.get()) dock->OnRoomChanged();
    if (SceneController* scene = SceneController::instance()) scene->StartCountingTime();
}

void GameDelegate::PlayGame() {
    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->GenericButton);
}

void GameDelegate::ExportState(engine::StateWriter& out) const {
    const engine::TouchRaycaster* raycaster = touchRaycaster.get();
    out.Field("touchInput", raycaster && raycaster->isActiveAndEnabled());
    out.Field("titleShown", GameTitle && GameTitle->gameObject().activeInHierarchy());
    // Tells whether the placeholder still exists, not whether it is visible: it stays true while
    // the view is merely hidden.
    out.Field("fakePlayGroundView", static_cast<bool>(FakePlayGroundView));
}

}  // namespace game
