// Forwards a finger's drag on a dock button's touch area to the dock, for the child of the button
// it sits under.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace game {

class CharacterSelectionButton;
class CharacterSelectionDock;

class CharacterSelectionButtonTouchDetector : public engine::Component,
                                              public engine::IBeginDragHandler,
                                              public engine::IDragHandler,
                                              public engine::IEndDragHandler {
public:
    // Set in the scene.
    engine::Ref<CharacterSelectionDock> dock;
    /// Found among the ancestors when created.
    engine::Ref<CharacterSelectionButton> button;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    CharacterSelectionDock* Target() const;
};

}  // namespace game
