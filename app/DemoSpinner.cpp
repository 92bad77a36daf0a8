/*
 * Turns an object by a fixed number of degrees a second, scaled by frame time so that the frame
 * rate does not matter.
 */
#include "app/DemoSpinner.h"

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"

namespace app {

void DemoSpinner::Update() {
    const float step = degreesPerSecond * context().clock().deltaTime();
    // Multiplying from the left turns about the world's axis, even for a tilted object.
    transform().SetRotation(engine::math::AngleAxis(step, engine::Vector3(0, 1, 0)) * transform().rotation());
}

void DemoSpinner::ExportState(engine::StateWriter& out) const {
    out.Field("degreesPerSecond", degreesPerSecond);
}

}  // namespace app
