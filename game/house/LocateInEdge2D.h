// Places a 2D object at given distances from the screen's edges, from the edge values the
// orthographic camera published; it acts when it first runs, after those exist.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class Edges { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct EdgesToLocate {
    Edges ToEdge = Edges::Left;
    float Desviation = 0.f;  // world units, signed
};

class LocateInEdge2D : public engine::Component {
public:
    // Set in the scene.
    std::vector<EdgesToLocate> AdjustProperties;

    float leftDistance = 0.f;
    float rightDistance = 0.f;
    float topDistance = 0.f;
    float bottomDistance = 0.f;

    engine::Vector3 GetLeftDistance() const;
    engine::Vector3 GetRightDistance() const;
    engine::Vector3 GetTopDistance() const;
    engine::Vector3 GetBottomDistance() const;

    void Start() override;
};

}  // namespace game
