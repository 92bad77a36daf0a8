/*
 * Each frame sets local x to its starting value plus a sine of the clock time, leaving y and z
 * untouched.
 */
#include "game/interaction/Arrow.h"

#include <cmath>

#include "engine/core/Context.h"

namespace game {

void Arrow::Start() { m_initPosX = transform().localPosition().x; }

void Arrow::Update() {
    const double t = context().clock().time();
    engine::Vector3 p = transform().localPosition();
    p.x = m_initPosX + Amplitude * static_cast<float>(std::sin(kAngularSpeed * t));
    transform().SetLocalPosition(p);
}

}  // namespace game
