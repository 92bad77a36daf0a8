// The play scene's sounds and music, made with the synthesiser the first time they are asked
// for and shared by every later play scene of the run.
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

/// The set, made on first use.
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
