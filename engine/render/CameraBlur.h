// The blur image effect of a camera: while this component is enabled on the camera's object,
// what that camera draws is blurred.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CameraBlur : public Component {
public:
    /// Blur radius in pixels of a 720-pixel-high screen; scaled with the screen's height.
    float radius = 6.f;
    /// Passes of the separable blur; more is softer and slower.
    int iterations = 2;
};

}  // namespace engine
