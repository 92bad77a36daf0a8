/*
 * Button handlers ask GameManager for a new state, and its change event comes back through
 * OnGameStateChanged, which adjusts the menu and arrows. Room taps go to SceneController under a
 * timed lock. The introduction ends through HideGameIntroBars: when the bars have closed,
 * OnGameIntroBarsClosed tells the delegate and then starts play. The arrows have two separate
 * switches, the object's active flag and the image's enabled flag, and both must be on for an
 * arrow to show.
 */
#include "game/ui/GameUIManager.h"

#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/app/GameDelegate.h"
#include "game/app/GameManager.h"
#include "game/house/SceneController.h"
#include "game/kit/SceneSound.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/UIController.h"

namespace game {

engine::Image* GameUIManager::ArrowImage(const engine::Ref<engine::GameObject>& arrow) {
    engine::GameObject* g = arrow.get();
    return g ? g->GetComponent<engine::Image>() : nullptr;
}

void GameUIManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.get()) g->SetActive(active);
}

void GameUIManager::Awake() {
    SetActive(MenuButton, false);
    SetActive(GameTitleGroup, false);
    SetActive(GameIntroGroup, false);
}

void GameUIManager::Start() {
    if (GameManager* manager = GameManager::instance()) {
        manager->gameStateChanged.Add(this, &GameUIManager::OnGameStateChanged);
        // Called once by hand, because a state set before the subscription sent no event to this
        // object.
        OnGameStateChanged();
    }
}

void GameUIManager::OnGameStateChanged() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    switch (manager->gameState()) {
        case GameState::Playing:
            // Only the arrow images are refreshed here; the arrow objects and the menu button are
            // turned on by HideGameTitle.
            SetDirectionArrows();
            break;
        case GameState::GameTitle:
            SetActive(MenuButton, false);
            for (const auto* arrow : {&LeftArrow, &RightArrow})
                if (engine::Image* image = ArrowImage(*arrow)) image->SetEnabled(false);
            break;
        case GameState::Intro:
            // Cleared on entering the state, not on the tap, so an introduction started from
            // elsewhere counts too. From then on Play leads straight to Playing.
            isFirstTime = false;
            break;
        case GameState::Paused:
            break;
    }
}

void GameUIManager::HideGameTitle() {
    SetActive(LeftArrow, true);
    SetActive(RightArrow, true);
    SetActive(MenuButton, true);
    SetDirectionArrows();
}

void GameUIManager::SetDirectionArrows() {
    const SceneController* scene = SceneController::instance();
    // Without a scene the room counts as the first, which leaves the left arrow off and the right
    // one on. In room 3 both are on, and in room 6 only the left.
    const int room = scene ? scene->GetActualRoomNumber() : kFirstRoom;
    if (engine::Image* left = ArrowImage(LeftArrow)) left->SetEnabled(room != kFirstRoom);
    if (engine::Image* right = ArrowImage(RightArrow)) right->SetEnabled(room != kLastRoom);
}

void GameUIManager::OnTapOnPlayButton() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    if (isFirstTime) {
        // The introduction brings its own sounds: no click.
        manager->SetGameState(GameState::Intro);
        return;
    }
    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->GenericButton);
    manager->SetGameState(GameState::Playing);
}

void GameUIManager::OnTapOnHomeButton() {
    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->CloseWindow);
    if (GameManager* manager = GameManager::instance()) manager->SetGameState(GameState::GameTitle);
}

void GameUIManager::OnTapOnParentalControlButton() {
    UIController* ui = UIController::instance();
    ParentalGate* gate = ui ? ui->parentalGate.get() : nullptr;
    if (!gate) return;
    // The callback looks the controller up again instead of capturing it, so no raw pointer is
    // held while the gate is open.
    gate->Show("ParentalControl", [] {
        UIController* controller = UIController::instance();
        if (ParentalControl* panel = controller ? controller->parentalControl() : nullptr) panel->Show();
    });
}

void GameUIManager::OnTapChangeRoomButton(int direction) {
    if (isMovingRooms) return;
    isMovingRooms = true;
    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->ChangeRoom);
    // The lock is released by this timer, not by the end of the scene's move, so
    // kRoomMoveLockSeconds has to be at least as long as the move it covers.
    Invoke(kClearMovingRooms, kRoomMoveLockSeconds, [this] { isMovingRooms = false; });
    if (SceneController* scene = SceneController::instance()) scene->ChangeRoom(direction);
    // The arrows follow the room number as it reads straight after ChangeRoom, without waiting for
    // the lock to end.
    SetDirectionArrows();
}

// Scales both bars vertically to scaleY: 1 shows them and 0 closes them. With handOverWhenClosed
// set, the end of the movement also leads to OnGameIntroBarsClosed.
void GameUIManager::TweenBars(float scaleY, bool handOverWhenClosed) {
    // Without its lower bar the scene still hands the nursery over, when the bars would have closed.
    if (handOverWhenClosed && !GameIntroLowerBar)
        Invoke(kIntroBarsClosed, kIntroBarsSeconds, [this] { OnGameIntroBarsClosed(); });
    for (const auto* bar : {&GameIntroUpperBar, &GameIntroLowerBar}) {
        engine::RectTransform* rt = bar->get();
        if (!rt) continue;
        // Hiding may begin while the bars are still opening; the old tween must go, or both would
        // drive the same scale.
        engine::tween::Kill(rt->transform());
        engine::Tween t = engine::tween::Scale(rt->transform(), {1.f, scaleY, 1.f}, kIntroBarsSeconds)
                              .SetEase(engine::Ease::InOutQuint)
                              .SetLink(this);
        // The pointers refer to the members themselves, so comparing addresses tells which bar
        // this is. Only the lower one carries the callback, so the nursery is handed over once and
        // not once per bar.
        if (handOverWhenClosed && bar == &GameIntroLowerBar)
            t.OnComplete([this] { OnGameIntroBarsClosed(); });
    }
}

void GameUIManager::OnGameIntroBarsClosed() {
    // The delegate hears of the start before the state changes, so its work is done by the time
    // listeners are told of Playing.
    if (GameDelegate* delegate = GameDelegate::instance()) delegate->OnGameStartedAfterIntroduction();
    SetActive(GameIntroGroup, false);
    if (GameManager* manager = GameManager::instance()) manager->SetGameState(GameState::Playing);
}

void GameUIManager::ShowGameIntroBars() {
    SetActive(GameIntroGroup, true);
    TweenBars(1.f, false);
}

void GameUIManager::HideGameIntroBars() {
    TweenBars(0.f, true);
}

void GameUIManager::HideMenuButtonForIntroduction() {
    SetActive(MenuButton, false);
}

void GameUIManager::ExportState(engine::StateWriter& out) const {
    out.Field("isFirstTime", isFirstTime);
    out.Field("isMovingRooms", isMovingRooms);
    // An arrow counts as shown only if its object is active and its image enabled:
    // SetDirectionArrows can enable an image whose object is still inactive.
    const auto shown = [](const engine::Ref<engine::GameObject>& arrow) {
        const engine::Image* image = ArrowImage(arrow);
        return arrow && arrow->activeInHierarchy() && image && image->enabled();
    };
    out.Field("leftArrowShown", shown(LeftArrow));
    out.Field("rightArrowShown", shown(RightArrow));
    out.Field("menuShown", MenuButton && MenuButton->activeInHierarchy());
}

}  // namespace game
