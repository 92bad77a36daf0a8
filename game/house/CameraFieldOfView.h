// Narrows the main camera's field of view on very wide screens, when it is created.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CameraFieldOfView : public engine::Component {
public:
    // Set in the scene.
    float minRatio = 2.f;
    int fieldOfView = 35;

    void Awake() override;
};

}  // namespace game
