// Makes an object float where the scene put it until a finger handles it or something bumps it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interaction/IWhileDragAndDropEvents.h"

namespace game {

class Interactable;

class UseGravityOnCollision : public engine::Component, public IWhileDragAndDropEvents {
public:
    bool gravityActivated = false;

    void OnDrag() override;
    void OnDrop() override {}

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Ref<Interactable> interactable_;
};

}  // namespace game
