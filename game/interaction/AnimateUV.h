// Scrolls a texture across a mesh (a river, the sky): the offset grows at a steady rate and is
// written to the renderer's shared material, so every object drawn with it scrolls together.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class AnimateUV : public engine::Component {
public:
    // Set in the scene.
    int materialIndex = 0;
    /// Texture units per second.
    engine::Vector2 uvAnimationRate{1.f, 0.f};
    std::string textureName = "_MainTex";

    engine::Ref<engine::MeshRenderer> renderer;
    engine::Vector2 uvOffset{0.f, 0.f};

    void Start() override;
    void Update() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    bool reportedMissing_ = false;
};

}  // namespace game
