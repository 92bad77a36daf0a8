// The easing curves of tweens: progress in [0, 1] in, eased progress out (0 at the start, 1 at
// the end; Back, Elastic and the Flash eases leave that range on the way).
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

namespace ease {

/// Back's overshoot and Elastic's amplitude when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Every ease, for tables.
inline constexpr int kCount = static_cast<int>(Ease::InOutFlash) + 1;

/// Eased progress of `ease` at `t` (0..1).
/// `overshootOrAmplitude`: Back's overshoot, Elastic's amplitude, and for the Flash eases the
/// number of flashes (rounded, at least 1). `period`: Elastic's period as a fraction of the
/// duration, 0 for the usual 0.3 (0.45 for InOutElastic, whose swings are spread over both
/// halves). The Flash eases are defined for period 0 and ignore it.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f);

/// "OutQuad", for logs and test names.
const char* Name(Ease ease);

}  // namespace ease
}  // namespace engine
