// The ears of the scene: without an active listener nothing is heard. There is one; a second
// active listener is reported once and ignored.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
public:
    ~AudioListener() override;

    /// Loudness of everything heard, 0..1.
    float volume = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
