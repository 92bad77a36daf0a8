// The play scene's user interface: the title with its Play button, the room arrows, the menu
// with Home and the settings button, the introduction bars, and the game delegate that
// answers the game state.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the play scene's canvas (GameTitleGroup, GameIntroGroup, LeftArrow, RightArrow,
/// MenuButton with HomeButton and ParentalControlButton, PlayButton) with its GameUIManager,
/// and the GameDelegate object. Call it after the camera rig exists: the delegate takes the
/// scene's main camera. Scene references the interface needs from the world (scene
/// controller, dock, environment, placeholder view) are found by type or name when the
/// delegate starts, so the order of the rest of the scene does not matter.
void BuildPlayInterface(engine::Scene& scene);

}  // namespace content
