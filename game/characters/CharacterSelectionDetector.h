// The drop zone over the dock: a child let go there while the drawer is open goes home.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interaction/IDragAndDropEvents.h"

namespace game {

class CharacterSelectionDock;

class CharacterSelectionDetector : public engine::Component, public IDragAndDropEvents {
public:
    // Set in the scene.
    engine::Ref<CharacterSelectionDock> dock;

    void OnDraggingOver(Interactable&) override {}
    void OnDragExit(Interactable&) override {}
    bool OnDragEndedOverThis(Interactable& interactable) override;
};

}  // namespace game
