/*
 * Registers the listener with the context's AudioSystem while it is enabled; that system sets and
 * clears system_, so disabling and then destroying a listener removes it only once.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"

namespace engine {

AudioListener::~AudioListener() {
    if (system_) system_->Remove(*this);
}

void AudioListener::OnEnable() {
    if (AudioSystem* s = context().Get<AudioSystem>()) s->Add(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Remove(*this);
}

void AudioListener::ExportState(StateWriter& out) const { out.Field("volume", volume); }

}  // namespace engine
