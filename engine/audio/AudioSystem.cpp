/*
 * Drives the sources from the frame phases and passes their state to a backend. Sources and
 * listeners register through Add and Remove, which keep non-owning pointers here and a back
 * pointer in the component. A submission copies the sounding sources into voices_ and hands them
 * over with the listener's volume. backend_ is never null: the silent one serves until a device
 * opens and again after it closes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Context& context, bool openDevice)
    : context_(context), backend_(std::make_unique<SilentAudioBackend>()) {
    voices_.reserve(64);
    if (openDevice) OpenDevice();
}

AudioSystem::~AudioSystem() {
    // The device goes first; the back pointers are then cleared so that components outliving the
    // system do not call Remove on it.
    CloseDevice();
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->systemIndex_ = -1;
    }
    for (AudioListener* l : listeners_) l->system_ = nullptr;
}

bool AudioSystem::OpenDevice() {
    if (hasDevice_) return true;
    std::string error;
    if (auto device = SdlAudioDevice::Open(&error)) {
        backend_ = std::move(device);
        // A pause set before the device opened still has to reach it.
        backend_->SetPaused(outputPaused_);
        hasDevice_ = true;
        Log::Info("Audio: playing through the sound device");
        return true;
    }
    if (!deviceFailureLogged_) {
        deviceFailureLogged_ = true;
        Log::Warning("Audio: no sound device (" + error + "); the game goes on silently");
    }
    return false;
}

void AudioSystem::CloseDevice() {
    if (!hasDevice_) return;
    // Replacing the pointer destroys the device backend; the sources keep their own positions, so
    // a reopened device joins in where they are.
    backend_ = std::make_unique<SilentAudioBackend>();
    hasDevice_ = false;
}

void AudioSystem::BeforeShutdown() {
    CloseDevice();
}

void AudioSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::SceneLoading) {
        // First thing in the frame, so everything this frame runs sees the sources at the new time;
        // a source started during a frame starts counting from the next one.
        const double dt = context_.clock().deltaTime();
        for (AudioSource* s : sources_)
            if (!s->IsDestroyed()) s->Advance(dt);
    } else if ((phase == FramePhase::FixedPhysics || phase == FramePhase::Render) && hasDevice_) {
        // Once the touches are handled, so a sound a finger started is on its way before the
        // rest of the frame runs; and at the end, with everything the frame started or stopped.
        Submit();
    }
}

void AudioSystem::SetOutputPaused(bool paused) {
    outputPaused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::Submit() {
    CollectVoices(voices_);
    if (!voices_.empty() && !listener() && !noListenerLogged_) {
        noListenerLogged_ = true;
        Log::Warning("Audio: sounds play but the scene has no AudioListener, so nothing is heard");
    }
    // Sent even without a listener, at volume 0, so the backend still follows which voices play.
    backend_->Submit(voices_, masterVolume());
}

float AudioSystem::masterVolume() const {
    const AudioListener* l = listener();
    return l ? l->volume : 0.f;
}

void AudioSystem::CollectVoices(std::vector<AudioVoice>& out) const {
    out.clear();
    for (const AudioSource* s : sources_) {
        // Paused sources fail isPlaying and drop out of the list, which makes the mixer fade them.
        if (s->IsDestroyed() || !s->isPlaying() || !s->clip()) continue;
        AudioVoice v;
        v.id = s->voiceId();
        v.serial = s->serial();
        // Shares ownership, so the samples outlive a SetClip or a destroyed source while the voice
        // still holds them.
        v.clip = s->clip();
        v.position = s->time();
        v.volume = s->volume;
        v.pitch = s->pitch;
        v.loop = s->loop;
        v.mute = s->mute;
        out.push_back(std::move(v));
    }
}

void AudioSystem::Add(AudioSource& source) {
    if (source.system_) return;
    source.system_ = this;
    source.systemIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    if (source.system_ != this) return;
    const size_t i = static_cast<size_t>(source.systemIndex_);
    // The last source fills the gap, so order is not kept: removing index 1 of 4 moves index 3
    // there. When the source is itself the last, the next line rewrites its own index, so the
    // reset to -1 must come after.
    sources_[i] = sources_.back();
    sources_[i]->systemIndex_ = static_cast<int>(i);
    sources_.pop_back();
    source.system_ = nullptr;
    source.systemIndex_ = -1;
}

void AudioSystem::Add(AudioListener& listener) {
    if (listener.system_) return;
    listener.system_ = this;
    listeners_.push_back(&listener);
    if (listeners_.size() > 1 && !extraListenerLogged_) {
        extraListenerLogged_ = true;
        Log::Warning("Audio: more than one AudioListener (\"" + listener.gameObject().path() +
                     "\"); only the first is used");
    }
}

void AudioSystem::Remove(AudioListener& listener) {
    if (listener.system_ != this) return;
    // Keeps the order, so when the first listener goes the next oldest takes over.
    std::erase(listeners_, &listener);
    listener.system_ = nullptr;
}

}  // namespace engine
