// The game's two quality levels and what they change in the render settings of ours: level 1
// (phones and older tablets) draws softer blur in one pass and caps particle systems; level 2
// (large iOS screens) draws the full effects. Without a chosen level the scene's values stay.
#pragma once

namespace engine {
class Context;
}

namespace game {

class QualitySettings {
public:
    static constexpr int kUnchanged = -1;
    static constexpr int kLowParticleCap = 120;

    /// The level in force (kUnchanged until one is chosen).
    static int GetQualityLevel() { return level_; }
    /// Sets the level (1 or 2; others are refused with a warning) and applies it at once to
    /// every camera blur and particle system of the loaded scenes.
    static void SetQualityLevel(engine::Context& context, int level);
    /// Passes of the camera blur at the current level, or `sceneValue` when unchanged.
    static int BlurIterations(int sceneValue);
    /// A particle system's budget at the current level.
    static int MaxParticles(int sceneValue);

private:
    static inline int level_ = kUnchanged;
};

}  // namespace game
