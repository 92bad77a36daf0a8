#include "content/CameraBlurRegistration.h"

#include "engine/core/Context.h"
#include "engine/render/CameraBlur.h"
#include "game/ui/UIController.h"

namespace content {

void CameraBlurRegistration::Start() {
    engine::CameraBlur* blur = GetComponent<engine::CameraBlur>();
    if (!blur) blur = &gameObject().AddComponent<engine::CameraBlur>();
    if (game::UIController* ui = game::UIController::instance()) ui->AddCameraBlur(blur);
}

void CameraBlurRegistration::OnDestroy() {
    // Looked up without the singleton's error: at shutdown the popup manager may be gone first.
    auto* ui = context().scenes().FindFirstObjectOfType<game::UIController>();
    if (engine::CameraBlur* blur = GetComponent<engine::CameraBlur>(); ui && blur) ui->RemoveCameraBlur(blur);
}

}  // namespace content
