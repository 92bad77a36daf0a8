// A light: directional (sun-like, along the object's forward axis), point (from the object's
// position, fading to nothing at `range`) or spot (a point light limited to a cone).
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;      // point and spot
    float spotAngle = 30.f;  // full cone angle in degrees (spot)

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;
};

}  // namespace engine
