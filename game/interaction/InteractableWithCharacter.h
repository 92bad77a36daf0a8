// Something that acts when it is brought to a child's head (food, the bucket, the watering can):
// the head receiver tells it about hovering, leaving and being let go there.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Character;

class InteractableWithCharacter : public engine::Component {
public:
    /// Every frame while held over the child's head.
    virtual void OnDraggingOverCharacter(Character& character) = 0;
    /// Left the head, and at release just before the drop.
    virtual void OnDraggingExitCharacter(Character& character) = 0;
    /// Let go on the head; the drop counts as taken.
    virtual void OnReleasedOnCharacter(Character& character) = 0;
};

}  // namespace game
