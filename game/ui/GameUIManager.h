// The buttons over the nursery: Play on the title, the menu with Home, the two room arrows
// with their one-second lock, the grown-ups' settings button, and the black bars that frame
// the first-visit introduction.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/Singleton.h"

namespace engine {
class Image;
}

namespace game {

class GameUIManager : public QuobbleKit::Singleton<GameUIManager> {
public:
    static constexpr float kRoomMoveLockSeconds = 1.f;
    static constexpr float kIntroBarsSeconds = 0.5f;
    static constexpr int kFirstRoom = 0;
    static constexpr int kLastRoom = 6;
    static constexpr const char* kClearMovingRooms = "ClearMovingRooms";
    static constexpr const char* kIntroBarsClosed = "OnGameIntroBarsClosed";

    // Set in the scene.
    engine::Ref<engine::GameObject> MenuButton;
    engine::Ref<engine::GameObject> LeftArrow;
    engine::Ref<engine::GameObject> RightArrow;
    engine::Ref<engine::GameObject> GameTitleGroup;
    engine::Ref<engine::GameObject> GameIntroGroup;
    engine::Ref<engine::RectTransform> GameIntroUpperBar;
    engine::Ref<engine::RectTransform> GameIntroLowerBar;

    /// No introduction has been started in this run.
    bool isFirstTime = true;
    /// The arrows' lock while the camera moves.
    bool isMovingRooms = false;

    // Bound to the buttons in the scene.
    void OnTapOnPlayButton();
    void OnTapOnHomeButton();
    void OnTapOnParentalControlButton();
    /// -1 on the left arrow, +1 on the right one; dropped while a move is under way.
    void OnTapChangeRoomButton(int direction);

    /// Shows the arrows and the menu as play begins.
    void HideGameTitle();
    void ShowGameIntroBars();
    /// Closes the bars; when they have closed, the nursery is handed over and play begins.
    void HideGameIntroBars();
    /// Each arrow's image is on only where there is a room to go to.
    void SetDirectionArrows();
    void HideMenuButtonForIntroduction();
    void OnGameStateChanged();

    void Awake() override;
    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    static engine::Image* ArrowImage(const engine::Ref<engine::GameObject>& arrow);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    void TweenBars(float scaleY, bool handOverWhenClosed);
    void OnGameIntroBarsClosed();
};

}  // namespace game
