/*
 * Runs the traffic as a loop of tweens: MoveCar picks a car and a direction, and the tween it
 * starts calls MoveCar again when the drive is over. PauseCars breaks the loop by raising a flag
 * that MoveCar checks, and sets a timer whose ResumeCars lowers the flag and starts a fresh loop.
 */
#include "game/house/EnvironmentController.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void EnvironmentController::Start() {
    MoveCar();
}

void EnvironmentController::MoveCar() {
    if (carsPaused) return;
    const int count = std::min(TotalCars, static_cast<int>(cars.size()));
    for (int i = 0; i < count; ++i)
        if (cars[static_cast<size_t>(i)]) cars[static_cast<size_t>(i)]->SetActive(false);
    // The upper bound is left out of the draw, so with TotalCars at 3 and four cars in the list
    // the index is 0, 1 or 2. An empty list gives null.
    engine::GameObject* car =
        count > 0 ? cars[static_cast<size_t>(context().random().Range(0, count))].get() : nullptr;
    if (!car) {
        if (!reportedNoCars_)
            engine::Log::Error("EnvironmentController: no car to drive in " + gameObject().path());
        reportedNoCars_ = true;
        return;
    }
    carMoving = car;
    car->SetActive(true);
    carTween.Kill();

    direction = context().random().Range(0, 2);
    float destination;
    if (direction == 1) {
        car->transform().SetPosition(leftPosition);
        car->transform().SetEulerAngles({0.f, 0.f, 0.f});
        destination = rightPosition.x;
    } else {
        car->transform().SetPosition(rightPosition);
        car->transform().SetEulerAngles({0.f, 180.f, 0.f});
        destination = leftPosition.x;
    }
    const float wait = context().random().Range(kMinWait, kMaxWait);
    carTween = engine::tween::LocalMoveX(car->transform(), destination, kDriveSeconds)
                   .SetEase(engine::Ease::InOutQuad)
                   .SetDelay(wait)
                   .SetLink(this)
                   .OnComplete([this] { MoveCar(); });
}

void EnvironmentController::PauseCars() {
    carsPaused = true;
    engine::GameObject* car = carMoving.get();
    // A car from the left that is still short of x = -7, even one waiting at -19.5, is stopped.
    // One further on drives to its end, where MoveCar returns at the flag.
    if (direction == 1 && car && car->transform().position().x < kStopBeforeX) carTween.Kill();
    Invoke(kResumeCars, kResumeSeconds, [this] { ResumeCars(); });
}

void EnvironmentController::ResumeCars() {
    // Cleared before the call below, since MoveCar does nothing while the flag is up.
    carsPaused = false;
    carTween.Kill();
    TotalCars = kCarsAfterResume;
    MoveCar();
}

void EnvironmentController::ExportState(engine::StateWriter& out) const {
    out.Field("carMoving", carMoving ? carMoving->name : std::string());
    out.Field("direction", direction);
    out.Field("TotalCars", TotalCars);
    out.Field("carsPaused", carsPaused);
    out.Field("driving", carTween.IsActive());
}

}  // namespace game
