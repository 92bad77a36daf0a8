// The main scene's sounds, made with the synthesiser at start.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

using Clip = std::shared_ptr<const engine::AudioClip>;

/// The maker's jingle under the logo: a rising bell arpeggio ending on a soft chord.
Clip QuobbleJingle();
Clip OpenWindow();
Clip CloseWindow();
Clip GenericButton();
Clip GateRight();
Clip GateWrong();
Clip GateSuccess();

}  // namespace content::sounds
