#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Press() {
    ++clickCount_;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Press();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Button::LateUpdate() {
    // The tint follows the state each frame: interactable can change through a canvas group
    // far up the hierarchy without the button hearing of it.
    if (Graphic* g = Target())
        g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::ExportState(StateWriter& out) const {
    out.Field("interactable", interactable);
    out.Field("clickCount", clickCount_);
}

}  // namespace engine
