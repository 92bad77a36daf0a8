// Scrolls the texture of an interface raw image by a fixed step every frame (a drifting
// background behind the menus).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace game {

class AnimateUI_UV : public engine::Component {
public:
    // Set in the scene; texture units per frame.
    float verticalVelocity = 0.002f;
    float horizontalVelocity = 0.002f;

    engine::Ref<engine::RawImage> rawImage;

    void Awake() override;
    void Update() override;
};

}  // namespace game
