/*
 * Keeps the logical playback of one clip: the control calls change flags and position, and Advance
 * moves the position with game time and wraps or ends it. serial_ is bumped where the mixer must
 * take over this position instead of keeping its own. OnEnable registers with the AudioSystem,
 * which then calls Advance.
 */
#include "engine/audio/AudioSource.h"

#include <atomic>
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"

namespace engine {

namespace {
// Starts at 1, so that sources do not share the 0 an AudioVoice has by default; relaxed order is
// enough for uniqueness.
std::atomic<uint64_t> nextVoiceId{1};
}

AudioSource::AudioSource() : id_(nextVoiceId.fetch_add(1, std::memory_order_relaxed)) {}

AudioSource::~AudioSource() {
    if (system_) system_->Remove(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    ++serial_;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || IsDestroyed()) {
        if (!warnedInactive_) {
            warnedInactive_ = true;
            Log::Warning("AudioSource on \"" + gameObject().path() + "\": cannot play while disabled");
        }
        return;
    }
    if (!clip_) return;  // a missing clip is skipped, as the game's sounds may be optional
    if (playing_) position_ = 0.0;
    playing_ = true;
    paused_ = false;
    // Without a new serial, a restart 0.1 s into the clip would fall within the mixer's 0.2 s
    // tolerance and go unheard.
    ++serial_;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (playing_ && paused_) {
        paused_ = false;
        ++serial_;  // the mixer dropped the voice while paused; it resumes from our position
    }
}

void AudioSource::Stop() {
    if (playing_) ++serial_;
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

void AudioSource::SetTime(double seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    position_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    ++serial_;
}

void AudioSource::Advance(double dt) {
    if (!playing_ || paused_ || !clip_) return;
    // The cap equals AudioMixer::kMaxPitch; if they differed, the two positions would drift apart
    // at high pitch.
    const double rate = pitch > 0.f ? std::min(static_cast<double>(pitch), 16.0) : 0.0;  // NaN too
    position_ += dt * rate;
    const double length = clip_->length();
    if (position_ < length) return;
    if (loop && length > 0.0) {
        // With a length of 2 s, position 1.9, dt 0.1 and pitch 2 give 2.1, which wraps to 0.1.
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0.0;
    }
}

void AudioSource::OnEnable() {
    if (!system_) {
        if (AudioSystem* s = context().Get<AudioSystem>()) s->Add(*this);
    }
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Remove(*this);
}

void AudioSource::ExportState(StateWriter& out) const {
    out.Field("clip", clip_ ? std::string_view(clip_->name()) : std::string_view());
    out.Field("playing", isPlaying());
    out.Field("paused", isPaused());
    out.Field("volume", volume);
    out.Field("pitch", pitch);
    out.Field("mute", mute);
    out.Field("loop", loop);
    out.Field("time", position_);
}

}  // namespace engine
