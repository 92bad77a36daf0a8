// The makers of the play scene's sounds, by family.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "content/sound/SoundMaking.h"

namespace content::sounds::making {

/// A catalogue slot's clip among the props' and buttons' effects; null when it is not one.
Clip MakeEffect(std::string_view slot);
/// A catalogue slot's clip among the children's voices; null when it is not one.
Clip MakeVoice(std::string_view slot);
/// The children's idle chirps, each its own little phrase.
std::vector<Clip> MakeKidNormalSounds();
/// The three background tracks.
std::vector<Clip> MakeMusic();
/// The five instrument tracks in slot order: drum, guitar, keyboard, tambourine, trumpet.
std::array<Clip, 5> MakeInstruments();

}  // namespace content::sounds::making
