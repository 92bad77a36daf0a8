// The only player of the game's sounds: a fixed set of channels in three kinds (2 music, 4 sound
// effects, 1 voice), the free-channel search, and the two preferences (sound on, music on) that
// mute the channels of each kind without stopping them. A parent's choice is stored, so it holds
// at the next launch.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kit/Multicast.h"
#include "game/kit/SoundKitChannel.h"

namespace QuobbleKit {

class SoundKit : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr int kMusicChannels = 2;
    static constexpr int kSfxChannels = 4;
    static constexpr int kVoiceChannels = 1;
    static constexpr const char* kSoundPreference = "SoundPreference";
    static constexpr const char* kMusicPreference = "MusicPreference";

    // Set in the scene.
    bool debugSoundKit = false;

    Multicast<bool> onMusicPreferenceChanged;
    Multicast<bool> onSoundPreferenceChanged;

    engine::Ref<engine::AudioListener> audioListener;
    std::array<engine::Ref<engine::AudioSource>, kMusicChannels> musicChannels;
    std::array<engine::Ref<engine::AudioSource>, kSfxChannels> sfxChannels;
    std::array<engine::Ref<engine::AudioSource>, kVoiceChannels> voiceChannels;

    bool actualSoundPreference = true;
    bool actualMusicPreference = true;

    /// Plays on a free channel of the kind (any value outside the three counts as effects).
    engine::AudioSource* PlayClip(const Clip& soundClip, SoundKitChannel soundChannel);
    engine::AudioSource* PlayClip(const Clip& soundClip);
    /// Plays on `source` at pitch 1 and volume 1, not looping; mute is left as it is.
    engine::AudioSource* PlayClip(const Clip& soundClip, engine::AudioSource* source);
    /// The first channel of the kind that is not playing, else the first one (which the new
    /// clip then cuts off).
    engine::AudioSource* FindFreeAudioSource(SoundKitChannel soundChannel);
    /// A new channel on the kit's object that no preference mutes and no search finds.
    engine::AudioSource* CreateEmptyChannel();

    void ToggleSoundPreference();
    void ToggleMusicPreference();
    bool GetSoundPreference() const { return actualSoundPreference; }
    bool GetMusicPreference() const { return actualMusicPreference; }
    void ApplyVolumeAsPreferenceChanged();

    void Awake() override;

    /// Every channel on the kit's object: kind ("music", "sfx", "voice", "other"), index within
    /// its kind, clip name, playing, volume, mute, loop.
    void WriteChannels(engine::StateWriter& out) const;
    void ExportState(engine::StateWriter& out) const override;

private:
    void LogPreferenceEvent(const char* opening, bool value, const Multicast<bool>& event) const;
    void LoadPreferences();
    void StorePreference(const char* key, bool value) const;

    std::vector<engine::Ref<engine::AudioSource>> otherChannels_;
    bool creatingKitChannels_ = false;
};

}  // namespace QuobbleKit
