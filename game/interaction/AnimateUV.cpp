/*
 * Scrolls a texture of one of the renderer's materials at a rate per second, carrying the running
 * offset in uvOffset.
 */
#include "game/interaction/AnimateUV.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"

namespace game {

void AnimateUV::Start() { renderer = GetComponent<engine::MeshRenderer>(); }

void AnimateUV::Update() {
    // Advances even while the renderer is off, so the pattern reappears where it would have been.
    // A rate of 0.1 over 0.5 s adds 0.05.
    uvOffset += uvAnimationRate * context().clock().deltaTime();
    engine::MeshRenderer* meshRenderer = renderer.get();
    if (!meshRenderer || !meshRenderer->enabled()) return;
    const auto& materials = meshRenderer->sharedMaterials;
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size()) ||
        !materials[static_cast<size_t>(materialIndex)]) {
        // Reported once; otherwise the error would be logged on every frame.
        if (!reportedMissing_)
            engine::Log::Error("AnimateUV on " + gameObject().path() + ": the renderer has no material " +
                               std::to_string(materialIndex) + "; nothing scrolls.");
        reportedMissing_ = true;
        return;
    }
    materials[static_cast<size_t>(materialIndex)]->SetTextureOffset(textureName, uvOffset);
}

void AnimateUV::ExportState(engine::StateWriter& out) const {
    out.Field("uvOffset", engine::Vector3(uvOffset, 0.f));
}

}  // namespace game
