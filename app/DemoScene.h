// The built-in demo scene shown until the game's own scenes exist: a few lit toys on a lawn, a
// sprite, a ball that hops when tapped, and a user-interface panel whose button counts its taps.
#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app {

struct DemoScene {
    static constexpr const char* kName = "Demo";

    /// Registers the scene's builder under kName.
    static void Register(engine::SceneManager& scenes);
    static void Build(engine::Scene& scene);
};

}  // namespace app
