// The grip on a child's body-part touch area: a drag that begins there takes the worn item off and
// hands the finger to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace game {

class Character;
class Interactable;
class InteractableWearable;
enum class CharacterBodyPart;

class ReleaseWearable : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler {
public:
    /// The child cannot be grabbed for this long after an item is pulled off it.
    static constexpr float kGrabLockSeconds = 0.5f;

    // Set in the scene.
    engine::Ref<game::Character> Character;
    game::CharacterBodyPart BodyPart{};

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData&) override {}

    void Start() override;

private:
    InteractableWearable* WornOnPart() const;

    engine::Ref<Interactable> interactable_;
};

}  // namespace game
