// Listener of a storage: told of every object put in and taken out.
#pragma once

namespace game {

class Interactable;

class IReceiverStorableEvents {
public:
    virtual ~IReceiverStorableEvents() = default;
    virtual void OnStoredInteractable(Interactable& interactable) = 0;
    virtual void OnReleasedInteractable(Interactable& interactable) = 0;
};

}  // namespace game
