// A seat that holds one child in a fixed place and pose (bed, bathtub, swing...): a child dropped
// on it is snapped in and frozen; anything else, or a second child, goes to the prop that owns it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchCollider.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/Interactable.h"

namespace engine {
class PointerEventData;
}

namespace game {

class ICaptureCharacterEvents;

class CaptureCharacter : public engine::Component, public IDragAndDropEvents {
public:
    // Set in the scene.
    /// The touch area over the seat; on only while someone sits.
    engine::Ref<engine::TouchCollider> TouchDetector;
    engine::Ref<engine::GameObject> ParentAnchorWhenCaptured;
    engine::Vector3 CharacterPositionWhenCaptured{0.f};
    /// Euler degrees, given to the child's view.
    engine::Vector3 CharacterLocalRotationWhenCaptured{0.f};
    /// When set, its world rotation at the moment of capture is added.
    engine::Ref<engine::GameObject> RotationAnchor;
    std::string CharacterAnimationWhenCaptured = "SitDown";
    bool CharacterEyesNormalVisible = false;
    bool CharacterEyesSmileVisible = true;
    bool CharacterEyesSurpriseVisible = false;
    bool CharacterMouthVisible = true;
    bool AllowCharacterCatch = false;

    bool IsSomeoneCaptured() const { return isSomeoneCaptured_; }
    Interactable* characterCaptured() const { return characterCaptured_.get(); }

    void OnDraggingOver(Interactable&) override {}
    void OnDragExit(Interactable&) override {}
    bool OnDragEndedOverThis(Interactable& interactable) override;
    /// Lets the seated child go; with a gesture, the same finger goes on dragging it.
    void ReleaseCapturedCharacter(engine::PointerEventData* eventData);
    void OnTouchDetectorTap();

    void Awake() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Ref<Interactable> characterCaptured_;
    engine::Ref<ICaptureCharacterEvents> characterEvents_;
    bool isSomeoneCaptured_ = false;
};

}  // namespace game
