// The backend of headless runs and machines without a sound device: hears nothing. The sources'
// logical state runs on all the same, so what would be heard stays testable.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void Submit(const std::vector<AudioVoice>&, float) override {}
};

}  // namespace engine
