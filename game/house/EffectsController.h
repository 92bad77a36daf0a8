// The shared pools of the three particle effects props play where the child touched: a tap
// sparkle, a puff of dust or smoke, and a success burst. Each request takes the next instance
// of its pool (the oldest when all are busy) and restarts it 12 units along the camera ray.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/kit/Singleton.h"

namespace game {

class EffectsController : public QuobbleKit::Singleton<EffectsController> {
public:
    static constexpr float kDistance = 12.f;

    // Set in the scene: each child of a pool parent is one instance.
    engine::Ref<engine::GameObject> TapParticles;
    engine::Ref<engine::GameObject> DustParticles;
    engine::Ref<engine::GameObject> SuccessParticles;

    int numTap = 0;
    int numDust = 0;
    int numSuccess = 0;

    /// Screen positions in pixels (x, y; z is not used).
    void ShowTapParticles(const engine::Vector3& gesturePosition);
    void ShowSmokeParticles(const engine::Vector3& gesturePosition);
    void ShowSuccessParticles(const engine::Vector3& gesturePosition);
    /// The point 12 units along the main camera's ray through the screen point.
    engine::Vector3 CalculateWorldPosition(const engine::Vector3& gesturePosition) const;

    void ExportState(engine::StateWriter& out) const override;

private:
    void Show(engine::GameObject* pool, int& next, const engine::Vector3& gesturePosition);
};

}  // namespace game
