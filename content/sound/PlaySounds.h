// The play scene's sounds and music, made with the synthesiser on a thread of their own from
// the start of the run (a fifth of a second of work that would otherwise stall a frame), and
// shared by every play scene of the run.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {
class SceneSound;
}

namespace content::sounds {

using SharedClip = std::shared_ptr<const engine::AudioClip>;

/// Every clip of the play scene.
struct PlaySoundSet {
    /// The catalogue's single-clip slots, in the order of SceneSound::Slots().
    std::vector<SharedClip> slots;
    /// The children's idle chirps.
    std::vector<SharedClip> kidNormalSounds;
    /// The three background music tracks, each at least 30 s long.
    std::vector<SharedClip> music;
    /// The theatre's instrument tracks of one tempo and length, in the slot order drum, guitar,
    /// keyboard, tambourine, trumpet.
    std::array<SharedClip, 5> instruments;
};

/// Starts making the set on its own thread, unless that has begun already.
void StartMakingPlaySounds();
/// True once the set is made (starts making it when nobody has yet).
bool PlaySoundsReady();
/// The set; waits for it when it is still being made, and makes it when nobody has started to.
const PlaySoundSet& PlaySounds();
/// Makes the whole set anew (what the first use costs).
PlaySoundSet MakePlaySounds();

/// Fills every slot of the catalogue.
void FillSceneSound(game::SceneSound& catalogue);
/// The three background music tracks.
const std::vector<SharedClip>& MusicTracks();
/// The five instrument tracks in slot order.
const std::array<SharedClip, 5>& TheatreInstrumentTracks();

}  // namespace content::sounds
