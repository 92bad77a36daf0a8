/*
 * Recomputes position and rotation each frame from the stored start values plus sine waves of the
 * clock time, so errors don't build up.
 */
#include "game/interaction/FloatMovement.h"

#include <cmath>

#include "engine/core/Context.h"

namespace game {

void FloatMovement::Start() {
    const engine::Vector3 p = transform().localPosition();
    initPosX = p.x;
    initPosY = p.y;
    initRotation = transform().eulerAngles().z;
    engine::Random& random = context().random();
    // Added to the scene value, so a speed of 1 with a deviation of 0.5 ends up between 1 and 1.5.
    speedX += random.Range(0.f, randomDesviation);
    speedY += random.Range(0.f, randomDesviation);
}

void FloatMovement::Update() {
    const double t = context().clock().time();
    const auto wave = [t](float amplitude, float speed) {
        return amplitude * static_cast<float>(std::sin(static_cast<double>(speed) * t));
    };
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({initPosX + wave(amplitudeX, speedX), initPosY + wave(amplitudeY, speedY), z});
    transform().SetRotation(engine::math::AngleAxis(initRotation + wave(amplitudeRot, speedRot), {0.f, 0.f, 1.f}));
}

}  // namespace game
