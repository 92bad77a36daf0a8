/*
 * Polls the back key in Update and turns a press into one action, chosen by a fixed order of
 * checks: a running load, then a popup, then the game state. On the title it opens the shared info
 * window, and the application is asked to quit only from that window's affirmative callback.
 */
#include "game/ui/AndroidButtonController.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "game/app/GameManager.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

std::string TextOf(const AndroidButtonController::Texts& texts) {
    return texts ? texts->localizedText() : std::string();
}

}  // namespace

void AndroidButtonController::Update() {
    const auto* input = context().Get<engine::EventSystem>();
    if (input && input->backKeyDown()) OnBackKey();
}

void AndroidButtonController::OnBackKey() {
    UIController* ui = UIController::instance();
    if (!ui) return;
    // This check stands before the popup one, so the key is swallowed during a load, whatever
    // popup is on top.
    if (const LoadingWindow* loading = ui->loadingWindow.get(); loading && loading->isLoading()) return;
    if (PopupUIManagerWindowBase* top = ui->actualPopup()) {
        // A popup that takes no taps is already on its way out (the gate after success): closing
        // it here would run over its own timed close.
        if (top->tapAllowed()) top->Close(true, 0.f, false);
        return;
    }
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    switch (manager->gameState()) {
        case GameState::Playing:
            manager->SetGameState(GameState::GameTitle);
            break;
        case GameState::GameTitle:
            if (InfoWindow* window = ui->infoTextWindow.get()) {
                // The window keeps the callback after this function returns, so it holds a Ref and
                // fetches the controller and the application again at the tap.
                engine::Ref<AndroidButtonController> self(this);
                // The negative answer has no action, so its button just closes the window.
                window->Show(TextOf(quitGameTitle), TextOf(quitGameQuestion), TextOf(quitGameNegative),
                             nullptr, TextOf(quitGameAffirmative), [self] {
                                 AndroidButtonController* controller = self.get();
                                 auto* app =
                                     controller ? controller->context().Get<engine::Application>() : nullptr;
                                 if (app) app->Quit();
                             });
            }
            break;
        default:
            break;
    }
}

}  // namespace game
