// The prop that owns a seat hears what happens on it and decides about everything that is not a
// child sitting down.
#pragma once

namespace game {

class Interactable;

class ICaptureCharacterEvents {
public:
    virtual ~ICaptureCharacterEvents() = default;
    /// A child has just been seated.
    virtual void OnCharacterCaptured(Interactable& interactable) = 0;
    /// The seated child has just been let go.
    virtual void OnCharacterReleased(Interactable& interactable) = 0;
    /// The seat's touch area was tapped; the argument is the seated child.
    virtual void OnTouchDetectorTap(Interactable& interactable) = 0;
    /// Something that is not a child, or anything while the seat is taken, was dropped on the
    /// seat. True when the prop took it.
    virtual bool OnOtherInteractableCaptured(Interactable& interactable) = 0;
    virtual void OnDragWithoutCapturedCharacter(Interactable& interactable) = 0;
};

}  // namespace game
