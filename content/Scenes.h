// The game's two scenes: the main scene (application root, user interface, logo intro) that
// lives for the whole run, and the play scene it loads behind the logo.
#pragma once

namespace engine {
class Engine;
class Scene;
class SceneManager;
}  // namespace engine

namespace content {

inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kPlayScene = "Play";

/// Registers both scenes' builders.
void RegisterScenes(engine::SceneManager& scenes);
void RegisterScenes(engine::Engine& engine);
/// Registers the scenes and loads the main scene, which starts the game.
void StartGame(engine::Engine& engine);

void BuildMainScene(engine::Scene& scene);

}  // namespace content
