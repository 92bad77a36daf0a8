// The camera that draws held things above the room: a child of the main camera that sees only
// the on-top layer, over the room's picture with a cleared depth, and keeps the main camera's
// lens as the screen layout changes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace content::props {

class OnTopCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;

    void LateUpdate() override;

    /// Adds the on-top camera under `main` and takes the on-top layer out of the main camera's view.
    static OnTopCamera& AddTo(engine::Camera& main);
};

}  // namespace content::props
