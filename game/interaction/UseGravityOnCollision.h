// Makes an object float where the scene put it until a finger handles it or something bumps it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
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
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    engine::Ref<Interactable> interactable_;
};

}  // namespace game
