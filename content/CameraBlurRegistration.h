// Registers the camera blur on its object with the popup manager while the object lives, so
// that popups and the title blur this camera.
#pragma once

#include "engine/core/Component.h"

namespace content {

class CameraBlurRegistration : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace content
