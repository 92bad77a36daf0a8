// Pictures made in code for the user interface: the curtain's frame with its round window, the
// starry sky, the maker's mark, gears, soft panels.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace content::art {

/// White everywhere but a rounded-square window in the middle, `holeFraction` of the side wide.
std::shared_ptr<engine::Sprite> FrameWithWindow(int side, float holeFraction);
/// A night-blue sky with scattered stars (seeded, the same every run).
std::shared_ptr<engine::Sprite> StarrySky(int width, int height);
/// The maker's mark: a round "Q" badge.
std::shared_ptr<engine::Sprite> QuobbleMark(int side);
/// A gear with `teeth` teeth.
std::shared_ptr<engine::Sprite> Gear(int side, int teeth);
/// A white rounded rectangle for panels and buttons.
std::shared_ptr<engine::Sprite> RoundedPanel(int width, int height, float radius);

}  // namespace content::art
