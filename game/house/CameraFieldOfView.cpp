/*
 * Sets the main camera's field of view when the aspect is strictly above minRatio; at exactly 2.0
 * the default leaves it unchanged.
 */
#include "game/house/CameraFieldOfView.h"

#include "engine/render/Camera.h"

namespace game {

void CameraFieldOfView::Awake() {
    engine::Camera* camera = engine::Camera::main(context());
    if (!camera) return;
    if (camera->aspect() > minRatio) camera->fieldOfView = static_cast<float>(fieldOfView);
}

}  // namespace game
