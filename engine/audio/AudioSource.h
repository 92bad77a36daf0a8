// Plays one clip at a time. Its state (playing, paused, position) advances with game time, so a
// headless run knows at every frame exactly what a player would hear; the mixer only follows it.
//
// - Play starts the clip: from the start, or from the position set with SetTime while stopped.
//   Play on a playing or paused source restarts it.
// - A non-looping source stops by itself when the clip has played out at its pitch (pitch 2
//   plays it in half the time); a looping one wraps around.
// - Pause holds the position and counts as not playing; UnPause goes on from there.
// - Mute silences the source without stopping or pausing it: time runs on.
// - Disabling the component or its object stops it; with playOnAwake it starts again when it is
//   enabled with a clip.
// - Pitch below zero counts as zero (the source holds still); the bypass flags are kept for the
//   game to read, as there are no effects or reverb zones to bypass.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Settings (read every frame, change them at any time).
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback rate
    bool loop = false;
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Sets the clip; a different clip stops the source and resets its time.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    /// Position in the clip, in seconds.
    double time() const { return position_; }
    /// Moves the position (clamped to the clip's length), also while playing.
    void SetTime(double seconds);

    /// Identity and play serial, as the mixer sees them.
    uint64_t voiceId() const { return id_; }
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    friend class AudioSystem;
    /// Game time passed: `dt` seconds.
    void Advance(double dt);

    std::shared_ptr<const AudioClip> clip_;
    AudioSystem* system_ = nullptr;
    int systemIndex_ = -1;
    uint64_t id_;
    uint64_t serial_ = 0;
    double position_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool warnedInactive_ = false;
};

}  // namespace engine
