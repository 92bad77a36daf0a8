// The drawer of children at the bottom of the screen: offers a button for every child that is not
// in the room being shown; dragging a button up pulls its child out under the finger, and a child
// dropped on the open drawer goes home.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace engine {
class PointerEventData;
}

namespace game {

class Character;
class CharacterSelectionButton;
class CharacterSelectionDockSlider;
enum class CharacterName;

class CharacterSelectionDock : public engine::Component {
public:
    static constexpr float kButtonSpacing = 0.7f;
    static constexpr float kPopDelayPerUnit = 0.15f;
    static constexpr float kReorderSeconds = 0.2f;
    static constexpr float kCancelSeconds = 0.3f;
    static constexpr float kReturnScale = 0.7f;
    static constexpr float kReturnScaleSeconds = 0.3f;
    /// Screen pixels the finger must rise above its press to pull the child out.
    static constexpr float kPullPixels = 100.f;
    /// World units sideways that cancel the pull.
    static constexpr float kCancelSideways = 1.1f;
    /// Moving a button down below its rest height goes at this share of the finger's speed.
    static constexpr float kBelowRestFactor = 0.1f;
    static constexpr float kPulledDepth = 0.2f;
    static constexpr float kDepthAhead = 9.7f;
    static constexpr float kDepthNear = 4.f;
    static constexpr float kDepthFar = 1.5f;
    static constexpr float kReferenceRise = 7.f;
    static constexpr float kMinPulledHeight = 0.4f;
    static constexpr float kMaxPulledHeight = 1.f;
    static constexpr float kAnchorDepth = 5.5f;
    static constexpr float kHandleInset = 0.5f;
    static constexpr float kHandleHeight = -0.07f;

    // Set in the scene.
    engine::Ref<Character> Neil, Mia, Gus, Coco, Matt;
    engine::Ref<CharacterSelectionButton> NeilButton, MiaButton, GusButton, CocoButton, MattButton;
    /// Parent of the buttons.
    engine::Ref<engine::GameObject> charactersGroup;
    engine::Ref<CharacterSelectionDockSlider> slider;
    /// The drop zone over the dock.
    engine::Ref<engine::Collider> characterDetector;
    /// The drawer's handle, placed at start.
    engine::Ref<engine::GameObject> dockButton;
    engine::Ref<engine::GameObject> bottomRightAnchor, bottomAnchor;

    /// Every button, in the order the buttons were created.
    std::vector<engine::Ref<CharacterSelectionButton>> characterSelectionButtons;

    void Show();
    void Hide();
    void OnDragBeginOnButton(engine::PointerEventData& eventData, CharacterName characterName);
    void OnDragOnButton(engine::PointerEventData& eventData, CharacterName characterName);
    void OnDragEndOnButton(engine::PointerEventData& eventData, CharacterName characterName);
    void PullCharacterFromDock(engine::PointerEventData& eventData, CharacterName characterName);
    /// Springs back the button of the gesture last begun.
    void CancelCharacterPull();
    void AddCharacterToDock(CharacterName characterName);
    void SetButtonAtPosition(CharacterSelectionButton& button, int position);
    void SetActiveButtons();
    void UpdateActiveButtons();
    void ReorderButtons();
    void OnRoomChanged() {}

    CharacterSelectionButton* ButtonOf(CharacterName characterName) const;
    Character* CharacterOf(CharacterName characterName) const;
    /// The buttons offered in the current room.
    const std::vector<engine::Ref<CharacterSelectionButton>>& activeButtons() const { return activeButtons_; }
    /// Local X of button `position` among `count`: centred, 0.7 apart.
    static float ButtonX(int position, int count);
    /// The screen point un-projected at the depth where the press hit.
    engine::Vector3 TouchWorldPoint(const engine::PointerEventData& eventData) const;

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    /// The gesture on one button: each finger on its own button pulls its own child.
    struct ButtonGesture {
        bool active = false;
        bool canPullCharacter = false;
        engine::Vector3 startingTouchPosition{0.f}, deltaTouchPosition{0.f}, lastTouchPosition{0.f};
        engine::Tween pullTweener;
    };
    ButtonGesture* GestureOf(CharacterName characterName);
    void CancelCharacterPull(CharacterName characterName);
    void PlaceUnderFinger(Character& character, const CharacterSelectionButton& button,
                          const engine::PointerEventData& eventData);

    std::vector<engine::Ref<CharacterSelectionButton>> activeButtons_;
    engine::Ref<CharacterSelectionButton> actualButton_;
    engine::Ref<Character> actualCharacter_;
    std::array<ButtonGesture, 5> gestures_{};
    float halfWidth_ = 0.f;
};

}  // namespace game
