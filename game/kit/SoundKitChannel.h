// The three kinds of the sound kit's channels.
#pragma once

namespace QuobbleKit {

enum class SoundKitChannel { MUSIC_CHANNEL = 0, SFX_CHANNEL = 1, VOICE_CHANNEL = 2 };

}  // namespace QuobbleKit
