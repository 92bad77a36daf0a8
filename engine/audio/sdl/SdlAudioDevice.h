// The desktop's sound output through SDL: an audio callback on SDL's thread pulls from a mixer;
// the main loop hands the voices over under a lock the callback only tries, so it never waits.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioDevice final : public AudioBackend {
public:
    /// Opens the default output device (stereo float, 48 kHz or what the device offers) and starts
    /// it; nullptr and SDL's reason in `error` when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    void Submit(const std::vector<AudioVoice>& voices, float masterVolume) override;
    void SetPaused(bool paused) override;

    int frequency() const { return mixer_.frequency(); }
    /// Callbacks run so far (for checks that the device really plays).
    int64_t callbacks() const;

private:
    SdlAudioDevice(uint32_t device, int frequency);
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_;
    AudioMixer mixer_;  // used by the audio thread only once the device runs
    std::mutex mutex_;
    std::vector<AudioVoice> pending_;
    float pendingMaster_ = 1.f;
    bool fresh_ = false;
    std::atomic<int64_t> callbacks_{0};
};

}  // namespace engine
