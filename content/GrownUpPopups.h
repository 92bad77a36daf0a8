// The grown-ups' popups of the main scene's interface: the parental gate, the settings panel
// in its two orientations, and the rate prompt.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class ParentalControl;
class ParentalGate;
class RateThisApp;
}  // namespace game

namespace content {

/// "ParentalGate", stretched over the screen: any tap in it that is not on a lock counts as a
/// miss. Its window holds the instruction, "PinkLock", "YellowLock", "GreenLock" and
/// "CloseButton".
game::ParentalGate& BuildParentalGate(engine::Scene& scene, engine::GameObject& parent);
/// "ParentalControlPortrait" or "ParentalControlLandscape" with "SoundButton", "MusicButton",
/// "LanguageButton", "RateButton", "ContactButton", "NewsletterButton", "FacebookButton",
/// "TwitterButton", "YoutubeButton" and "CloseButton".
game::ParentalControl& BuildParentalControl(engine::Scene& scene, engine::GameObject& parent, bool portrait);
/// "RateThisApp" with "Star1" to "Star5", "ActionButton" and "CloseButton".
game::RateThisApp& BuildRateThisApp(engine::Scene& scene, engine::GameObject& parent);

}  // namespace content
