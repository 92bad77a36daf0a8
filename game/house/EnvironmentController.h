// Keeps the street in front of the nursery alive: one car at a time drives past, in a random
// direction after a random pause, for ever. The two directions use the two lanes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class EnvironmentController : public engine::Component {
public:
    static constexpr float kMinWait = 2.f;
    static constexpr float kMaxWait = 6.f;
    static constexpr float kDriveSeconds = 10.f;
    static constexpr float kStopBeforeX = -7.f;
    static constexpr float kResumeSeconds = 15.5f;
    static constexpr int kCarsAfterResume = 4;
    static constexpr const char* kResumeCars = "ResumeCars";

    // Set in the scene: only the first TotalCars take part.
    std::vector<engine::Ref<engine::GameObject>> cars;
    engine::Vector3 leftPosition{-19.5f, 0.f, 11.4f};
    engine::Vector3 rightPosition{76.f, 0.f, 15.6f};

    engine::Tween carTween;
    engine::Ref<engine::GameObject> carMoving;
    int TotalCars = 3;
    bool carsPaused = false;
    /// 1 = left to right, 0 = right to left.
    int direction = 0;

    void MoveCar();
    /// Stops the traffic; a car still on its way in from the left stops where it is. The
    /// traffic resumes by itself after 15.5 s.
    void PauseCars();
    /// Traffic again, now with the fourth car.
    void ResumeCars();

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    bool reportedNoCars_ = false;
};

}  // namespace game
