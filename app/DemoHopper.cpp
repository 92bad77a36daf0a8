/*
 * Lifts an object along half a sine wave when clicked, driven by hopTime_, which a click sets to
 * zero and Update advances until the hop ends and it turns negative again.
 */
#include "app/DemoHopper.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"

namespace app {

void DemoHopper::Start() {
    rest_ = transform().localPosition();
}

void DemoHopper::OnPointerClick(engine::PointerEventData&) {
    ++hops_;
    if (!isHopping()) hopTime_ = 0.f;  // a tap in mid-air counts but does not restart the arc
}

void DemoHopper::Update() {
    if (!isHopping()) return;
    hopTime_ += context().clock().deltaTime();
    // A duration of zero or less finishes the hop at once instead of dividing by it.
    const float p = duration > 0.f ? std::min(hopTime_ / duration, 1.f) : 1.f;
    transform().SetLocalPosition(rest_ + engine::Vector3(0, height * std::sin(p * engine::math::kPi), 0));
    if (p >= 1.f) hopTime_ = -1.f;
}

void DemoHopper::ExportState(engine::StateWriter& out) const {
    out.Field("hops", hops_);
    out.Field("isHopping", isHopping());
}

}  // namespace app
