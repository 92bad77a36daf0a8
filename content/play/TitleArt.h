// Pictures made in code for the play scene's interface: the title's cloud, rainbow and ribbon,
// and the round buttons with their white icons. Each carries its own colours, so its image
// is drawn in white.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace content::art {

enum class ButtonIcon { None, Play, ArrowLeft, ArrowRight, Home, Close, Padlock };

/// A plump white cloud with a soft lilac shade along its underside.
std::shared_ptr<engine::Sprite> TitleCloud(int width, int height);
/// A half rainbow of five pastel bands.
std::shared_ptr<engine::Sprite> TitleRainbow(int width, int height);
/// A ribbon with notched ends for the last word of the logo.
std::shared_ptr<engine::Sprite> TitleRibbon(int width, int height, const engine::Color& color);
/// A round button of `color` with a darker rim below and a white icon.
std::shared_ptr<engine::Sprite> RoundButton(int side, const engine::Color& color, ButtonIcon icon);
/// A white ring `thickness` pixels wide, for progress drawn round a button.
std::shared_ptr<engine::Sprite> Ring(int side, float thickness);
/// A plump white five-pointed star with rounded tips.
std::shared_ptr<engine::Sprite> Star(int side);
/// A white disc with a soft grey shade below, for a switch's knob.
std::shared_ptr<engine::Sprite> Knob(int side);

}  // namespace content::art
