// Forwards a finger's drag on a dock button to the dock, for a named child.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace game {

class CharacterSelectionDock;
enum class CharacterName;

class CharacterSelectionButtonTouch : public engine::Component,
                                      public engine::IBeginDragHandler,
                                      public engine::IDragHandler,
                                      public engine::IEndDragHandler {
public:
    // Set in the scene.
    engine::Ref<CharacterSelectionDock> characterSelectionDock;
    game::CharacterName characterName{};

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
