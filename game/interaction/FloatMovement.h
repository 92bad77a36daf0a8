// Floats an object (a cloud, a boat) around its place: it sways in x and y and rocks about the
// view axis, each at its own speed; a random extra speed keeps several floaters out of step.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FloatMovement : public engine::Component {
public:
    // Set in the scene.
    float amplitudeX = 0.f;
    float speedX = 0.f;
    float amplitudeY = 0.f;
    float speedY = 0.f;
    /// Degrees.
    float amplitudeRot = 0.f;
    float speedRot = 0.f;
    /// Up to this much is added to speedX and, drawn again, to speedY on the first frame.
    float randomDesviation = 0.f;

    float initPosX = 0.f;
    float initPosY = 0.f;
    float initRotation = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace game
