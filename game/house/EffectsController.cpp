/*
 * Shows effects by reusing the children of a pool object, with one pool and one counter for each
 * kind. The public methods pass both to Show, which restarts the child at the counter, places it
 * at the gesture point and moves the counter on. When a pool has gone round, its longest-used
 * child is taken over, even if it is still playing.
 */
#include "game/house/EffectsController.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void EffectsController::ShowTapParticles(const engine::Vector3& gesturePosition) {
    Show(TapParticles.get(), numTap, gesturePosition);
}

void EffectsController::ShowSmokeParticles(const engine::Vector3& gesturePosition) {
    Show(DustParticles.get(), numDust, gesturePosition);
}

void EffectsController::ShowSuccessParticles(const engine::Vector3& gesturePosition) {
    Show(SuccessParticles.get(), numSuccess, gesturePosition);
}

engine::Vector3 EffectsController::CalculateWorldPosition(const engine::Vector3& gesturePosition) const {
    engine::Camera* camera = engine::Camera::main(context());
    if (!camera) {
        engine::Log::Error("EffectsController: no main camera to place an effect");
        return engine::Vector3(0.f);
    }
    // The input is in screen pixels and its z is ignored: the effect sits kDistance along the ray
    // through that pixel.
    return camera->ScreenPointToRay({gesturePosition.x, gesturePosition.y}).GetPoint(kDistance);
}

void EffectsController::Show(engine::GameObject* pool, int& next, const engine::Vector3& gesturePosition) {
    const int count = pool ? pool->transform().childCount() : 0;
    if (count == 0) {
        engine::Log::Error("EffectsController: an effect pool is missing or empty in " + gameObject().path());
        return;
    }
    // The child count is read afresh at each call, so a counter kept from an earlier call may lie
    // beyond the end of the pool.
    if (next < 0 || next >= count) next = 0;
    engine::GameObject& instance = pool->transform().GetChild(next)->gameObject();
    // The instance is hidden while it is cleared and moved, so old particles do not show up at the
    // new place.
    instance.SetActive(false);
    // The instance starts over: what it still showed from its last use goes.
    std::vector<engine::ParticleSystem*> systems;
    instance.GetComponentsInChildren(systems);
    for (engine::ParticleSystem* s : systems) s->Clear();
    instance.transform().SetPosition(CalculateWorldPosition(gesturePosition));
    instance.SetActive(true);
    // The counter belongs to the caller and is changed through the reference: a pool of 3 is used
    // in the order 0, 1, 2, 0.
    if (++next >= count) next = 0;
}

void EffectsController::ExportState(engine::StateWriter& out) const {
    out.Field("numTap", numTap);
    out.Field("numDust", numDust);
    out.Field("numSuccess", numSuccess);
}

}  // namespace game
