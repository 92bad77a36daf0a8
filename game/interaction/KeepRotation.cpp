/*
 * Overwrites the object's world rotation with identity on every late update.
 */
#include "game/interaction/KeepRotation.h"

namespace game {

void KeepRotation::LateUpdate() { transform().SetRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f)); }

}  // namespace game
