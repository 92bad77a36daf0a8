// The owner of a plain seat (a bench, a chair): a child sits on it and nothing else is taken.
#pragma once

#include "engine/core/Component.h"
#include "game/characters/ICaptureCharacterEvents.h"

namespace game {

class PlainSeat : public engine::Component, public ICaptureCharacterEvents {
public:
    void OnCharacterCaptured(Interactable&) override {}
    void OnCharacterReleased(Interactable&) override {}
    void OnTouchDetectorTap(Interactable&) override {}
    /// Toys and a second child are refused: they fall or jump back as after any missed drop.
    bool OnOtherInteractableCaptured(Interactable&) override { return false; }
    void OnDragWithoutCapturedCharacter(Interactable&) override {}
};

}  // namespace game
