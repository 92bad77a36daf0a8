// What the main loop hands to the mixer for one playing source: a copy of its state, so that the
// audio thread never touches a component.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioVoice {
    uint64_t id = 0;      // the source's identity, stable while it lives
    uint64_t serial = 0;  // changes on Play, seek and clip change: the mixer then jumps to `position`
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip when handed over
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
};

}  // namespace engine
