// A drop zone: hears a held object hover over it, leave it, and be let go over it.
#pragma once

namespace game {

class Interactable;

class IDragAndDropEvents {
public:
    virtual ~IDragAndDropEvents() = default;
    /// Every frame of a drag while this receiver lies between the camera and the held object.
    virtual void OnDraggingOver(Interactable& interactable) = 0;
    /// The held object left this receiver, or is being let go (just before OnDragEndedOverThis).
    virtual void OnDragExit(Interactable& interactable) = 0;
    /// The object was let go here. True takes it: no later receiver is asked.
    virtual bool OnDragEndedOverThis(Interactable& interactable) = 0;
};

}  // namespace game
