// Turns its object steadily about the world's up axis: the demo scene's sign of life.
#pragma once

#include "engine/core/Component.h"

namespace app {

class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 45.f;

    void Update() override;
    void ExportState(engine::StateWriter& out) const override;
};

}  // namespace app
