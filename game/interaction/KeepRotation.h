// Keeps an object upright in the world whatever its parent does (a label on a swinging prop).
#pragma once

#include "engine/core/Component.h"

namespace game {

class KeepRotation : public engine::Component {
public:
    // After the frame's tweens, so a parent turned by one is already in its final pose.
    void LateUpdate() override;
};

}  // namespace game
