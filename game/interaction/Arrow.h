// A hint arrow that bobs from side to side around where it was placed.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Arrow : public engine::Component {
public:
    static constexpr double kAngularSpeed = 6.0;

    // Set in the scene.
    float Amplitude = 0.f;

    float m_initPosX = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace game
