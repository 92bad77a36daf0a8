// The engine's audio: keeps the enabled sources and the listener, advances every source with game
// time at the start of each frame, and at the end of the frame hands what should sound to the
// backend (the SDL device on a real run, the silent backend headless or without a device).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class Context;

class AudioSystem final : public EngineSystem {
public:
    /// With `openDevice` the SDL output device is opened at once (see OpenDevice).
    explicit AudioSystem(Context& context, bool openDevice = false);
    ~AudioSystem() override;

    void RunPhase(FramePhase phase) override;
    void BeforeShutdown() override;

    /// Opens the sound device. When there is none the game goes on silently; that is logged once.
    /// True when a device plays.
    bool OpenDevice();
    /// Back to the silent backend.
    void CloseDevice();
    bool hasDevice() const { return hasDevice_; }
    /// Holds every sound where it is while the game is paused (music included), or lets them
    /// go on from there.
    void SetOutputPaused(bool paused);
    bool outputPaused() const { return outputPaused_; }
    const AudioBackend& backend() const { return *backend_; }

    /// The active listener, or nullptr.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    /// The listener's volume; 0 without a listener.
    float masterVolume() const;
    /// Enabled sources, playing or not.
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    /// Fills `out` with the voices that sound now (playing sources with a clip, muted ones
    /// included), as the backend receives them.
    void CollectVoices(std::vector<AudioVoice>& out) const;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    void Submit();

    Context& context_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioVoice> voices_;  // reused each frame
    bool hasDevice_ = false;
    bool outputPaused_ = false;
    bool deviceFailureLogged_ = false;
    bool extraListenerLogged_ = false;
    bool noListenerLogged_ = false;
};

}  // namespace engine
