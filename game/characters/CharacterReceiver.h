// The drop zone on one body part of a child: decides what the child takes there and puts it on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterBodyPart.h"
#include "game/interaction/IDragAndDropEvents.h"

namespace game {

class Character;

class CharacterReceiver : public engine::Component, public IDragAndDropEvents {
public:
    // Set in the scene.
    engine::Ref<Character> ReceiverCharacter;
    CharacterBodyPart ReceiverBodyPart = CharacterBodyPart::NONE;

    /// Only the head reacts: food and the like learn they are held over the child.
    void OnDraggingOver(Interactable& interactable) override;
    void OnDragExit(Interactable& interactable) override;
    bool OnDragEndedOverThis(Interactable& interactable) override;
};

}  // namespace game
