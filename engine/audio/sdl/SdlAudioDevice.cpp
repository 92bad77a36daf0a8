#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    SDL_ClearError();  // SDL keeps old errors around
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 11 ms a block: a tap is heard within two blocks and a frame, yet a busy machine
    // still has time to mix each block.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    SDL_AudioSpec have{};
    // The callback's object exists before the device opens; the device starts paused.
    auto self = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, want.freq));
    want.userdata = self.get();
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    self->device_ = id;
    self->mixer_ = AudioMixer(have.freq, 2);  // the callback has not run: the device is still paused
    SDL_PauseAudioDevice(id, 0);
    return self;
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, int frequency) : device_(device), mixer_(frequency, 2) {
    pending_.reserve(64);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Submit(const std::vector<AudioVoice>& voices, float masterVolume) {
    std::lock_guard lock(mutex_);
    pending_.assign(voices.begin(), voices.end());  // reuses its storage
    pendingMaster_ = masterVolume;
    fresh_ = true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int64_t SdlAudioDevice::callbacks() const {
    return callbacks_.load(std::memory_order_relaxed);
}

void SdlAudioDevice::Callback(void* userdata, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    {
        // Never wait for the main loop: if it holds the lock, mix with what we have.
        std::unique_lock lock(self->mutex_, std::try_to_lock);
        if (lock.owns_lock()) {
            if (self->fresh_) {
                self->mixer_.Apply(self->pending_, self->pendingMaster_);
                self->fresh_ = false;
            }
        }
    }
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
    self->callbacks_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
