#include "game/interaction/AnimateUI_UV.h"

namespace game {

void AnimateUI_UV::Awake() { rawImage = GetComponent<engine::RawImage>(); }

void AnimateUI_UV::Update() {
    engine::RawImage* image = rawImage.get();
    if (!image) return;
    // Per frame on purpose: the step does not follow the frame time.
    image->uvRect.x += horizontalVelocity;
    image->uvRect.y += verticalVelocity;
}

}  // namespace game
