// The maker's logo intro of the main scene: the "Quobble" mark and name popping in over a cream
// backdrop with the jingle, about three seconds, with its start and end events.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

inline constexpr float kLogoSeconds = 2.6f;
/// The cream the logo stands on; also the window's first colour, before anything is drawn.
inline constexpr unsigned kLogoBackdropRgb = 0xFFF4E0;

/// Builds the inactive "QuobbleIntro" root (the game manager shows it).
engine::GameObject& BuildLogoIntro(engine::Scene& scene);

}  // namespace content
