// Where the mixed sound goes: the SDL device on a real run, nowhere headless or when no device
// opens. The main loop hands over the voices once a frame; a backend may mix on its own thread.
#pragma once

#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Takes a copy of the voices that should sound now and the listener's volume.
    virtual void Submit(const std::vector<AudioVoice>& voices, float masterVolume) = 0;
    /// Holds the output where it is (every voice keeps its place) or lets it go on.
    virtual void SetPaused(bool) {}
};

}  // namespace engine
