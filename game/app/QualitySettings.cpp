/*
 * Holds one global quality level and pushes it into blurs, particle systems and the render scale.
 * SetQualityLevel treats the loaded scenes at once and leaves a build hook for later ones; both go
 * through ApplyTo, which overwrites the values stored in the components.
 */
#include "game/app/QualitySettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace game {

int QualitySettings::BlurIterations(int sceneValue) {
    if (level_ == 1) return 1;
    return sceneValue;
}

int QualitySettings::MaxParticles(int sceneValue) {
    // The cap only lowers: at level 1 a budget of 300 becomes 120, while 80 stays 80. Applying it
    // twice gives the same result.
    if (level_ == 1) return std::min(sceneValue, kLowParticleCap);
    return sceneValue;
}

void QualitySettings::SetQualityLevel(engine::Context& context, int level) {
    if (level != 1 && level != 2) {
        engine::Log::Warning("quality level " + std::to_string(level) + " does not exist (1 or 2); kept " +
                             std::to_string(level_));
        return;
    }
    // Stored before ApplyTo runs, because BlurIterations and MaxParticles read it.
    level_ = level;
    engine::SceneManager& scenes = context.scenes();
    for (int s = 0; s < scenes.sceneCount(); ++s) ApplyTo(*scenes.GetSceneAt(s));
    // Scenes loaded later (the play scene behind the logo) get the level as they are built.
    scenes.SetBuildHook("quality", [](engine::Scene& scene) { ApplyTo(scene); });
    // The allowed scale is 0.5 to 0.75 at level 1 and 0.5 to 1 at level 2.
    if (auto* renderer = context.Get<engine::Renderer>())
        renderer->renderScale().SetLimits(kLowestRenderScale, level == 1 ? kLowRenderScaleCap : 1.f);
}

void QualitySettings::ApplyTo(engine::Scene& scene) {
    std::vector<engine::CameraBlur*> blurs;
    std::vector<engine::ParticleSystem*> particles;
    for (int r = 0; r < scene.rootCount(); ++r) {
        scene.GetRoot(r)->GetComponentsInChildren(blurs);
        scene.GetRoot(r)->GetComponentsInChildren(particles);
    }
    for (engine::CameraBlur* blur : blurs) blur->iterations = BlurIterations(blur->iterations);
    for (engine::ParticleSystem* p : particles) p->maxParticles = MaxParticles(p->maxParticles);
}

}  // namespace game
