// One child's picture in the dock: pops up when the drawer opens, goes down when it closes, and is
// switched off while its child plays in a room.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchCollider.h"

namespace game {

class CharacterSelectionDock;
enum class CharacterName;

class CharacterSelectionButton : public engine::Component {
public:
    /// The view's local Y when hidden below the dock.
    static constexpr float hiddenVerticalPosition = -1.3f;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kGoDownSeconds = 0.5f;
    static constexpr float kPopDepth = -0.4f;

    // Set in the scene.
    game::CharacterName showingCharacter{};
    /// The moving picture.
    engine::Ref<engine::GameObject> view;
    /// The view's resting local Y.
    float posY = 0.f;
    /// The dock this button belongs to; the nearest one above it when left empty.
    engine::Ref<CharacterSelectionDock> selectionDock;

    /// Found on the child named "TouchDetector" when the button is created.
    engine::Ref<engine::TouchCollider> touchDetector;
    /// Index among the dock's active buttons.
    int positionInDock = 0;

    void SetButtonEnabled(bool isEnabled);
    bool CheckIfCharacterIsInActualRoom() const;
    void Pop(float delay);
    void GoDown();

    void Awake() override;
    void ExportState(engine::StateWriter& out) const override;
};

}  // namespace game
