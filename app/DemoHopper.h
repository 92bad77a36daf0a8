// A toy of the demo scene that hops when a finger taps its touch area, to show that touches
// reach the world where no user interface covers it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

namespace app {

class DemoHopper : public engine::Component, public engine::IPointerClickHandler {
public:
    float height = 0.6f;
    float duration = 0.5f;

    int hops() const { return hops_; }
    bool isHopping() const { return hopTime_ >= 0.f; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Start() override;
    void Update() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Vector3 rest_{0.f};
    float hopTime_ = -1.f;  // negative: resting
    int hops_ = 0;
};

}  // namespace app
