// The play scene's user interface: the title with its Play button, the room arrows, the menu
// with Home and the settings button, the introduction bars; the scene's sound catalogue; and
// the game delegate that answers the game state.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the play scene's canvas "PlayInterface" (GameTitleGroup with PlayButton and
/// ParentalControlButton, LeftArrow, RightArrow, MenuButton with HomeButton, GameIntroGroup with
/// its two bars) and its GameUIManager; the "SceneSound" catalogue, filled; the still
/// "FakePlayGroundView" of the children in room 0; and the "GameDelegate" with the world's
/// touch raycaster.
///
/// The delegate takes the blur of the camera tagged MainCamera (added when it has none) and, at
/// start, puts that camera at local (0, 4.4, 0): the camera's parent (its rig) decides where
/// room 0 is seen from, and moves along X from room to room. Built before the rig, the delegate
/// finds the main camera when it starts instead.
void BuildPlayInterface(engine::Scene& scene);

}  // namespace content
