/*
 * Builds a fixed set of audio sources on its own object and plays a clip by choosing one,
 * resetting it and starting it. Awake has to run before the first clip, since the channel arrays
 * hold no sources until then. A preference toggle changes the value, stores it, mutes or unmutes
 * the channels and then notifies, so subscribers find the new state already in force.
 */
#include "game/kit/SoundKit.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Preferences.h"

namespace QuobbleKit {

namespace {

// Searches in index order and passes over references whose source is gone. When nothing is free it
// returns entry 0, so with four effects playing a fifth replaces the one on channel 0. That entry
// may itself be null, which PlayClip accepts. The set must have at least one element.
template <size_t N>
engine::AudioSource* FirstFree(const std::array<engine::Ref<engine::AudioSource>, N>& set) {
    for (const auto& channel : set)
        if (engine::AudioSource* s = channel.get(); s && !s->isPlaying()) return s;
    return set[0].get();
}

// A null source still gets a row, with an empty clip name, zero volume and false flags, so the
// rows of a fixed set stay in step with its indexes.
void WriteChannel(engine::StateWriter& out, const char* kind, int index, const engine::AudioSource* s) {
    out.Begin("", false);
    out.Field("kind", kind);
    out.Field("index", index);
    out.Field("clip", s && s->clip() ? s->clip()->name() : std::string());
    out.Field("playing", s && s->isPlaying());
    out.Field("volume", s ? s->volume : 0.f);
    out.Field("mute", s && s->mute);
    out.Field("loop", s && s->loop);
    out.End();
}

}  // namespace

void SoundKit::Awake() {
    audioListener = &gameObject().AddComponent<engine::AudioListener>();
    gameObject().name = "AudioListener";
    // While this is set, new channels stay out of otherChannels_; otherwise WriteChannels would
    // list them twice, once under their kind and once as "other".
    creatingKitChannels_ = true;
    for (auto& c : musicChannels) c = CreateEmptyChannel();
    for (auto& c : sfxChannels) c = CreateEmptyChannel();
    for (auto& c : voiceChannels) c = CreateEmptyChannel();
    creatingKitChannels_ = false;
    LoadPreferences();
    // Comes last because it needs both the created channels and the loaded preferences.
    ApplyVolumeAsPreferenceChanged();
}

void SoundKit::LoadPreferences() {
    const engine::Preferences* prefs = context().Get<engine::Preferences>();
    if (!prefs) return;
    // A missing key reads as 1, so sound and music start switched on; any stored value but 0
    // counts as on.
    actualSoundPreference = prefs->GetInt(kSoundPreference, 1) != 0;
    actualMusicPreference = prefs->GetInt(kMusicPreference, 1) != 0;
}

void SoundKit::StorePreference(const char* key, bool value) const {
    if (engine::Preferences* prefs = context().Get<engine::Preferences>()) prefs->SetInt(key, value ? 1 : 0);
}

engine::AudioSource* SoundKit::CreateEmptyChannel() {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.bypassEffects = true;
    source.bypassListenerEffects = true;
    source.bypassReverbZones = true;
    source.playOnAwake = false;
    // Later channels are remembered just so that WriteChannels can report them.
    if (!creatingKitChannels_) otherChannels_.emplace_back(&source);
    return &source;
}

engine::AudioSource* SoundKit::FindFreeAudioSource(SoundKitChannel soundChannel) {
    switch (soundChannel) {
        case SoundKitChannel::MUSIC_CHANNEL:
            return FirstFree(musicChannels);
        case SoundKitChannel::VOICE_CHANNEL:
            return FirstFree(voiceChannels);
        default:
            return FirstFree(sfxChannels);
    }
}

engine::AudioSource* SoundKit::PlayClip(const Clip& soundClip, SoundKitChannel soundChannel) {
    return PlayClip(soundClip, FindFreeAudioSource(soundChannel));
}

engine::AudioSource* SoundKit::PlayClip(const Clip& soundClip) {
    return PlayClip(soundClip, SoundKitChannel::SFX_CHANNEL);
}

engine::AudioSource* SoundKit::PlayClip(const Clip& soundClip, engine::AudioSource* source) {
    if (!source) return nullptr;
    // Channels are reused, so pitch, loop and volume left by an earlier user are reset before
    // playing. A caller that wants a looping or quieter clip must set that on the returned source
    // after this call. Mute is not touched: a clip started while its preference is off runs
    // silently and can be heard from its current position once the preference is turned on.
    source->pitch = 1.f;
    source->SetClip(soundClip);
    source->loop = false;
    source->volume = 1.f;
    source->Play();
    return source;
}

void SoundKit::ToggleSoundPreference() {
    actualSoundPreference = !actualSoundPreference;
    StorePreference(kSoundPreference, actualSoundPreference);
    ApplyVolumeAsPreferenceChanged();
    // By now the choice is stored and applied, so having no subscribers skips just the
    // notification and the debug line.
    if (onSoundPreferenceChanged.empty()) return;
    onSoundPreferenceChanged.Invoke(actualSoundPreference);
    if (debugSoundKit)
        LogPreferenceEvent("<color=green>Sound Preference Event: Now is ", actualSoundPreference,
                           onSoundPreferenceChanged);
}

void SoundKit::ToggleMusicPreference() {
    actualMusicPreference = !actualMusicPreference;
    StorePreference(kMusicPreference, actualMusicPreference);
    ApplyVolumeAsPreferenceChanged();
    if (onMusicPreferenceChanged.empty()) return;
    onMusicPreferenceChanged.Invoke(actualMusicPreference);
    if (debugSoundKit)
        LogPreferenceEvent("<color=green>Music Preference Event: Now is ", actualMusicPreference,
                           onMusicPreferenceChanged);
}

void SoundKit::LogPreferenceEvent(const char* opening, bool value, const Multicast<bool>& event) const {
    std::string line = opening;
    line += value ? "True" : "False";
    line += "</color>\nList of Delegates Listening:\n";
    // The targets are read after the event has run, so a subscriber that removed itself during the
    // call is not listed.
    for (const std::string& target : event.TargetTexts()) line += " ---> " + target + "\n";
    line += "End of Delegates List";
    engine::Log::Info(line);
}

void SoundKit::ApplyVolumeAsPreferenceChanged() {
    for (auto& c : musicChannels)
        if (c) c->mute = !actualMusicPreference;
    for (auto& c : sfxChannels)
        if (c) c->mute = !actualSoundPreference;
    // Voice has no preference of its own and follows the sound one.
    for (auto& c : voiceChannels)
        if (c) c->mute = !actualSoundPreference;
}

void SoundKit::WriteChannels(engine::StateWriter& out) const {
    out.Begin("channels", true);
    for (size_t i = 0; i < musicChannels.size(); ++i)
        WriteChannel(out, "music", int(i), musicChannels[i].get());
    for (size_t i = 0; i < sfxChannels.size(); ++i) WriteChannel(out, "sfx", int(i), sfxChannels[i].get());
    for (size_t i = 0; i < voiceChannels.size(); ++i)
        WriteChannel(out, "voice", int(i), voiceChannels[i].get());
    int other = 0;
    // Channels that are gone are skipped without using up an index: if the first of three was
    // destroyed, the other two are written as 0 and 1.
    for (const auto& c : otherChannels_)
        if (c) WriteChannel(out, "other", other++, c.get());
    out.End();
}

void SoundKit::ExportState(engine::StateWriter& out) const {
    out.Field("actualSoundPreference", actualSoundPreference);
    out.Field("actualMusicPreference", actualMusicPreference);
    out.Field("debugSoundKit", debugSoundKit);
}

}  // namespace QuobbleKit
