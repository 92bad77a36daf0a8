// The game's two quality levels and what they change in the render settings of ours: level 1
// (phones and older tablets) draws softer blur in one pass, caps particle systems and keeps the
// automatic render scale below full resolution; level 2 (large iOS screens) draws the full
// effects. Without a chosen level the scene's values stay. A level holds for the scenes loaded
// after it was chosen too.
#pragma once

namespace engine {
class Context;
class Scene;
}  // namespace engine

namespace game {

class QualitySettings {
public:
    static constexpr int kUnchanged = -1;
    static constexpr int kLowParticleCap = 120;
    static constexpr float kLowestRenderScale = 0.5f;
    static constexpr float kLowRenderScaleCap = 0.75f;

    /// The level in force (kUnchanged until one is chosen).
    static int GetQualityLevel() { return level_; }
    /// Sets the level (1 or 2; others are refused with a warning) and applies it at once to
    /// every camera blur and particle system of the loaded scenes and of every scene built
    /// later, and to the render scale's range.
    static void SetQualityLevel(engine::Context& context, int level);
    /// Passes of the camera blur at the current level, or `sceneValue` when unchanged.
    static int BlurIterations(int sceneValue);
    /// A particle system's budget at the current level.
    static int MaxParticles(int sceneValue);

private:
    static void ApplyTo(engine::Scene& scene);
    static inline int level_ = kUnchanged;
};

}  // namespace game
