// The shared particle effects: four tap sparkles, four puffs of smoke and four success bursts.
#pragma once

namespace engine {
class Scene;
}

namespace content::play {

/// "Effects" with its EffectsController and the pools "TapParticles", "DustParticles" and
/// "SuccessParticles".
void BuildEffects(engine::Scene& scene);

}  // namespace content::play
