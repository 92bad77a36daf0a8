/*
 * Sets the scale from the clock, x by sine and y by cosine, between 0.98 and 1.02, repeating about
 * every 1.26 seconds.
 */
#include "game/ui/PlayButton.h"

#include <cmath>

#include "engine/core/Context.h"

namespace game {

void PlayButton::Update() {
    const double t = context().clock().time();
    transform().SetLocalScale({static_cast<float>(1.0 + 0.02 * std::sin(5.0 * t)),
                               static_cast<float>(1.0 + 0.02 * std::cos(5.0 * t)), 1.f});
}

}  // namespace game
