// A tappable user-interface element: calls its click listeners when a pointer is released over
// it (no drag taken by another object) while it is interactable. Its target graphic is tinted
// while pressed and while not interactable. The button is hit through a raycast-target graphic
// on its object or below it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
public:
    // Settings, filled by the scene.
    bool interactable = true;
    /// The graphic tinted with the button's state; the graphic on its object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    UIEvent onClick;

    /// Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    /// Clicks that reached the listeners since the button was made.
    int clickCount() const { return clickCount_; }
    /// Acts as a click would (interactable or not, as the game's own code may).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    Graphic* Target() const;

    int clickCount_ = 0;
    bool pressed_ = false;
};

}  // namespace engine
